// Checks that every drawing the reference tables point to exists and has the pixel size the
// picture window lays itself out by: explicit integer width and height on the root element, a
// view box of the same size, and a size inside the range of its strip.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#ifndef REFBOOK_DIR
#error "REFBOOK_DIR must name the folder holding fig/, pic/ and imgfind.svg"
#endif

namespace {

struct Size {
    int width = -1;
    int height = -1;
    bool viewBoxMatches = false;
    std::string error;
};

// Value of attribute `name` in the tag, or empty when it is missing.
std::string attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    const size_t end = tag.find('"', start);
    return end == std::string::npos ? std::string() : tag.substr(start, end - start);
}

int pixels(const std::string& v) {
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(v);
}

Size readSize(const std::string& path) {
    Size s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        s.error = "missing " + path;
        return s;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    const size_t open = text.find("<svg");
    const size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) {
        s.error = "no <svg> element in " + path;
        return s;
    }
    const std::string tag = text.substr(open, close - open);
    s.width = pixels(attribute(tag, "width"));
    s.height = pixels(attribute(tag, "height"));
    s.viewBoxMatches = attribute(tag, "viewBox") ==
                       "0 0 " + std::to_string(s.width) + " " + std::to_string(s.height);
    return s;
}

std::string framePath(const char* strip, int k) {
    const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
    return std::string(REFBOOK_DIR) + "/" + strip + "/" + nn + ".svg";
}

struct Strip {
    const char* folder;
    int frames;
    int minWidth, maxWidth, minHeight, maxHeight;
};

void PrintTo(const Strip& s, std::ostream* os) {
    *os << s.folder;
}

class Frames : public ::testing::TestWithParam<Strip> {};

TEST_P(Frames, EachFrameHasItsOwnSizeWithinTheStrip) {
    const Strip& strip = GetParam();
    std::set<std::pair<int, int>> sizes;
    for (int k = 1; k <= strip.frames; ++k) {
        const std::string path = framePath(strip.folder, k);
        const Size s = readSize(path);
        ASSERT_TRUE(s.error.empty()) << s.error;
        EXPECT_GE(s.width, strip.minWidth) << path;
        EXPECT_LE(s.width, strip.maxWidth) << path;
        EXPECT_GE(s.height, strip.minHeight) << path;
        EXPECT_LE(s.height, strip.maxHeight) << path;
        EXPECT_TRUE(s.viewBoxMatches) << path;
        sizes.insert({s.width, s.height});
    }
    // The window takes the size of the frame it shows, so the frames are not one size.
    EXPECT_GT(sizes.size(), 1u);
    // The strip ends where the picture numbers of the tables end.
    std::ifstream beyond(framePath(strip.folder, strip.frames + 1));
    EXPECT_FALSE(beyond.good()) << "frame " << strip.frames + 1 << " of " << strip.folder;
}

INSTANTIATE_TEST_SUITE_P(Strips, Frames,
                         ::testing::Values(Strip{"fig", 47, 15, 49, 78, 122},
                                           Strip{"pic", 32, 101, 284, 74, 200}),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(SearchButton, PictureIsFiftyByTwenty) {
    // The cleared drawing area starts 5 pixels under this picture, at y = 25.
    const Size s = readSize(std::string(REFBOOK_DIR) + "/imgfind.svg");
    ASSERT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(s.width, 50);
    EXPECT_EQ(s.height, 20);
    EXPECT_TRUE(s.viewBoxMatches);
}

} // namespace
