// Test entry: gtest's flags, then one application object for the whole run (TestEnvironment).
// The locale and the registry file come from the environment, which CTest sets for every case.
#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment env(argc, argv);
    return RUN_ALL_TESTS();
}
