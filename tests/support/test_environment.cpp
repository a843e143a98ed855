#include "support/test_environment.h"
#include "toolkit/application.h"

#include <QLoggingCategory>
#include <cstdlib>

struct TestEnvironment::Impl {
    std::unique_ptr<TApplication> app;
};

TestEnvironment::TestEnvironment(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLoggingCategory::setFilterRules("*.debug=false\nqt.qpa.*=false");
    impl_->app = std::make_unique<TApplication>(argc, argv);
}

TestEnvironment::~TestEnvironment() = default;
