#pragma once
// What tests need from the toolkit: an application object, a scripted dialog double, a fixed
// decimal separator and a settable screen size. Programs never use this header.
#include <memory>

class TestEnvironment {
public:
    TestEnvironment(int& argc, char** argv);
    ~TestEnvironment();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
