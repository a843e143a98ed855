#include "refbook/ref_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace params;

namespace {
// Every character 6 pixels wide, like the "0" of the window's font; "W" 10.
int Measure(const std::string& s) {
    int w = 0;
    for (char c : s)
        w += c == 'W' ? 10 : 6;
    return w;
}

std::vector<std::string> Wrap(const std::string& text, int width, int zero = 6) {
    TWrapLines lines;
    int32_t count = 0;
    WrapText(text, width, Measure, zero, lines, count);
    return {lines.begin() + 1, lines.begin() + 1 + count};
}
} // namespace

TEST(CharsPerLine, RoundsHalvesToEven) {
    struct Case {
        int width, zero, chars;
    };
    const Case cases[] =
        {
            {35, 6, 6},   {45, 6, 8},  {27, 6, 4}, {33, 6, 6}, {39, 6, 6},
            {100, 6, 17}, {60, 6, 10}, {25, 6, 4}, {40, 6, 7}, {102, 6, 17},
            {25, 50, 1},  {25, 60, 1}, // a "0" twice the width still cuts one character at a time
        };
    for (const auto& c : cases)
        EXPECT_EQ(CharsPerLine(c.width, c.zero), c.chars) << c.width << "/" << c.zero;
}

TEST(WrapText, CutsAtACountOfCharactersInsideWords) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const std::string forty = "abcdefghij klmnopqrst uvwxyzABCD EFGHIJK";
    const Case cases[] = {
        {"short", 35, {"short"}},     // no wider than the width
        {"exactly", 42, {"exactly"}}, // 42 pixels: not wider
        {"abcdefgh", 35, {"abcdef", "gh"}},
        {"abcdefghij", 45, {"abcdefgh", "ij"}},
        {"ab cd ef", 27, {"ab c", "d ef"}}, // blanks stay where they fall
        {forty, 102, {forty.substr(0, 17), forty.substr(17, 17), forty.substr(34)}},
        {"WWWW", 35, {"WWWW", ""}}, // wider, yet no longer than the characters per line
        {"", 35, {""}},
        {"a very long text indeed", 0, {"a very long text indeed"}},
        {"a very long text indeed", -5, {"a very long text indeed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.width));
        EXPECT_EQ(Wrap(c.text, c.width), c.lines);
    }
}

TEST(WrapText, TheFortyCharacterCaseGives17And17And6) {
    const std::string text(40, 'x');
    auto lines = Wrap(text, 102);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 17u);
    EXPECT_EQ(lines[1].size(), 17u);
    EXPECT_EQ(lines[2].size(), 6u);
}

TEST(WrapText, AppendsAfterTheLinesAlreadyThereAndStopsAtTen) {
    TWrapLines lines;
    int32_t count = 0;
    WrapText("first", 35, Measure, 6, lines, count);
    WrapText("abcdefgh", 35, Measure, 6, lines, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(lines[1], "first");
    EXPECT_EQ(lines[3], "gh");

    count = 0;
    WrapText(std::string(200, 'y'), 35, Measure, 6, lines, count);
    EXPECT_EQ(count, MaxWrapLines);
    EXPECT_EQ(lines[10], std::string(6, 'y'));
    WrapText("more", 35, Measure, 6, lines, count);
    EXPECT_EQ(count, MaxWrapLines);
}

TEST(GrowToFit, GrowsPastTheExactEdgeOnlyAndNeverShrinks) {
    // A frame 27 high; lines 13 high, the first one line below y.
    struct Case {
        int x, y, widest, count;
        int width, height; // expected outer size, from 611 x 213
    };
    const Case cases[] = {
        {501, 60, 100, 1, 611, 213}, // right end + 10 exactly the width
        {502, 60, 100, 1, 612, 213}, // one pixel more
        {12, 144, 30, 2, 611, 213},  // line 2 ends at 144 + 13 * 3 = 183, 3 above the client bottom
        {12, 145, 30, 2, 611, 214},
        {12, 140, 30, 10, 611, 313}, // 140 + 13 * 11 + 3 + 27
        {12, 60, 0, 1, 611, 213},    // an empty line counts as x + 10
        {605, 60, 0, 1, 615, 213},
        {0, 0, 0, 1, 611, 213},      // small drawings never shrink the window
        {700, 400, 50, 0, 611, 213}, // no lines, no growth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " w" << c.widest);
        TGrowth g = GrowToFit(c.x, c.y, c.widest, 13, c.count, 611, 213, 27);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
    }
}
