#include "common/contains_text.h"
#include "toolkit/encoding.h"

#include <gtest/gtest.h>

TEST(ContainsText, ComparesBytesAsStored) {
    struct Case {
        const char* text;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {"", "", true}, // an empty part occurs everywhere
        {"Д9Б", "", true},
        {"", "a", false},
        {"Д9Б", "Д9", true},
        {"Д9Б", "9Б", true},
        {"Д9Б", "Д9Б", true},
        {"Д9", "Д9Б", false},        // part longer than text
        {"Д9Б", "д9б", false},       // case matters
        {"КC508В", "КС508В", false}, // Latin C against Cyrillic С
        {"КС508В", "КС508В", true},
        {" 2С107А", "2С107А", true},
        {"КС 156А", "156А", true},
        {"КС 156А", "КС156А", false},
        {"abab", "bab", true},
        {"aaab", "aab", true}, // a restart after a partial match
        {"abc", "c", true},
        {"abc", "d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsText(A(c.text), A(c.part)), c.found) << c.text << " / " << c.part;
}

TEST(ContainsText, KnowsNoLookAlikesBetweenHighBytes) {
    // Windows-1251 "К" (0xCA), "к" (0xEA) and Latin "K" all differ.
    EXPECT_FALSE(ContainsText("\xCA", "\xEA"));
    EXPECT_FALSE(ContainsText("\xCA", "K"));
    EXPECT_TRUE(ContainsText(std::string("a\0b", 3), std::string("\0b", 2)));
}
