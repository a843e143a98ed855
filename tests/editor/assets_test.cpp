// The editor's assets: its test program links the same libraries, so it carries the same.
#include "support/layout_icons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(Assets, EveryWindowIconIsCarried) {
    const std::vector<std::string> icons = LayoutIcons();
    // Also the program's own icon (editor_main.cpp).
    EXPECT_THAT(icons, ::testing::Contains("icons/editor.svg"));
    for (const std::string& icon : icons)
        EXPECT_TRUE(Carried(icon)) << icon;
}

} // namespace
