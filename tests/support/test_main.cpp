// Test entry: one application object for the whole run, a fixed locale, no dialogs on screen.
#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment env(argc, argv);
    return RUN_ALL_TESTS();
}
