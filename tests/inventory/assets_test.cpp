// The stock program's assets: its test program links the same libraries, so it carries the same.
#include "support/layout_icons.h"

#include <gtest/gtest.h>

namespace {

TEST(Assets, EveryWindowIconIsCarried) {
    // The program's own icon is set in database_main.cpp.
    ExpectWindowIconsCarried("icons/database.svg");
}

} // namespace
