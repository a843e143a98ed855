#include "refbook/ref_tables.h"
#include "toolkit/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace params;

namespace {
struct SplitCase {
    const char* row;
    std::vector<std::string> fields;
};

std::string Repeat(const std::string& field, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += field + "@";
    return s;
}
} // namespace

TEST(SplitRow, FieldsEndAtTheTerminatorAndMalformedLinesStayInBounds) {
    FieldTerminator = '@';
    const SplitCase cases[] = {
        {"Д9Б@-@красное кольцо@-@1@", {"Д9Б", "-", "красное кольцо", "-", "1"}},
        {"КД208А@100@1,0@100@1@6,12@", {"КД208А", "100", "1,0", "100", "1", "6,12"}},
        {"", {}},
        {" ", {" "}},
        {"@", {""}},
        {"@@", {"", ""}},
        {"a@@b@", {"a", "", "b"}},
        // malformed: a last field without its terminator, a line with none at all
        {"a@b", {"a", "b"}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(SplitRow(A(c.row)), int(c.fields.size()));
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(RowFields[i + 1], A(c.fields[i])) << "field " << i + 1;
    }
}

TEST(SplitRow, SlotsAboveTheCountKeepOlderTexts) {
    SplitRow("a@b@c@");
    EXPECT_EQ(SplitRow("x@"), 1);
    EXPECT_EQ(RowFields[1], "x");
    EXPECT_EQ(RowFields[2], "b");
    EXPECT_EQ(RowFields[3], "c");
}

TEST(SplitRow, MoreThan256FieldsFillEverySlotAndNoMore) {
    std::string row = Repeat("f", 255) + "last@" + Repeat("over", 10);
    EXPECT_EQ(SplitRow(row), 256);
    EXPECT_EQ(RowFields[256], "last");
    EXPECT_EQ(SplitRow(Repeat("g", 256)), 256);
    EXPECT_EQ(RowFields[256], "g");
}

TEST(RowKey, IsTheFirstFieldAndBlankLinesKeepTheKeyBefore) {
    struct Case {
        const char* row;
        const char* key; // after starting from "old"
    };
    const Case cases[] = {
        {"Д9Б@-@красное кольцо@-@1@", "Д9Б"},
        {" 2С107А@-@-@-@35@", " 2С107А"},
        {"КС 156А@-@-@-@36@", "КС 156А"},
        {"@x@", ""},
        {"", "old"},
        {" ", "old"},
        {"  ", "  "}, // two blanks are no blank line
        {"no terminator", "no terminator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::string key = "old";
        RowKey(A(c.row), key);
        EXPECT_EQ(key, c.key == std::string("old") ? "old" : A(c.key));
    }
}

TEST(FindRow, CarriesTheKeyOverBlankLinesAndTakesTheFirstHit) {
    const std::vector<std::string> lines = {"head", "AB@1@", "", " ", "CD@2@", "CD@3@"};
    struct Case {
        const char* query;
        int line;
    };
    const Case cases[] = {
        {"", 1}, {"B", 1}, {"CD", 4}, {"D", 4}, {"X", -1}, {"b", -1}, {"AB@", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(FindRow(lines, 1, c.query), c.line);
    }
    // Only blank lines after a failed key: never a hit, even for the key before.
    EXPECT_EQ(FindRow({"h", "", " "}, 1, "x"), -1);
}

TEST(CutAtPoint, KeepsTheTextBeforeTheFirstCommaOrPoint) {
    const std::pair<const char*, const char*> cases[] = {
        {"6,12", "6"},  {"27.1", "27"}, {"27.Э", "27"}, {"31.28", "31"}, {"32.30", "32"},
        {"1.2,3", "1"}, {"38", "38"},   {"", ""},       {",5", ""},      {"a b", "a b"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CutAtPoint(A(in)), A(out)) << in;
}

TEST(MaxWord, IsTheLarger) {
    EXPECT_EQ(MaxWord(122, 129), 129);
    EXPECT_EQ(MaxWord(200, 78), 200);
    EXPECT_EQ(MaxWord(0, 65535), 65535);
    EXPECT_EQ(MaxWord(7, 7), 7);
}

TEST(PictureNumber, MarkingReadsTheWholeFieldTheOthersTheDigitsBeforeThePoint) {
    struct Case {
        TRefTable table;
        const char* field;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {TRefTable::marking, "26", true, 26},
        {TRefTable::marking, "38", true, 38},
        {TRefTable::marking, " 5", true, 5}, // leading blanks are allowed
        {TRefTable::marking, "5 ", false, 0},
        {TRefTable::marking, "27.1", false, 0},
        {TRefTable::marking, "", false, 0},
        {TRefTable::marking, "$1A", true, 26}, // the platform's integer notation
        {TRefTable::params, "6,12", true, 6},
        {TRefTable::params, "3", true, 3},
        {TRefTable::params, "", false, 0},
        {TRefTable::params, ",3", false, 0},
        {TRefTable::params2, "27.1", true, 27},
        {TRefTable::params2, "27,2", true, 27},
        {TRefTable::params2, "27.Э", true, 27},
        {TRefTable::params2, "32.30", true, 32},
        {TRefTable::params2, "-", false, 0},
        {TRefTable::params2, "x1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        int32_t v = 0;
        EXPECT_EQ(PictureNumber(c.table, A(c.field), v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}
