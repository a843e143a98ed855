/*
 * Sets up a Qt application for tests on the offscreen platform, with debug and platform-plugin
 * logging silenced; it lives as long as the environment.
 */
#include "toolkit/test_support.h"

#include <QApplication>
#include <QLoggingCategory>
#include <cstdlib>

struct TestEnvironment::Impl {
    std::unique_ptr<QApplication> app;
};

TestEnvironment::TestEnvironment(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLoggingCategory::setFilterRules("*.debug=false\nqt.qpa.*=false");
    impl_->app = std::make_unique<QApplication>(argc, argv);
}

TestEnvironment::~TestEnvironment() = default;
