#pragma once
// The run of a test or benchmark program: one application object on the offscreen platform
// (unless a platform is set), with Qt's debug and platform chatter silenced.
#include <memory>

class TestEnvironment {
public:
    TestEnvironment(int& argc, char** argv);
    ~TestEnvironment();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
