// Reading part names as values, writing values back, and guessing a name's category.
#include "inventory/stock_tables.h"
#include "inventory/value_notation.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/float_text.h"

#include "support/comma_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Shown values in these tests use the comma as decimal separator, as in 4,7E-6; only
// PointAsRegionalSeparator switches to the point.
class ValueNotation : public CommaSeparatorTest {};

// Collects groups 0 through MarkingTokenCount inclusive, so the count is the index of the last
// group: splitting 4,7K gives a count of 2 and the groups "", "," and "K". Each group is turned
// into UTF-8 to compare with the literals.
std::vector<std::string> Groups() {
    std::vector<std::string> groups;
    for (int g = 0; g <= MarkingTokenCount; ++g)
        groups.push_back(AnsiToUtf8(MarkingTokens[size_t(g)]));
    return groups;
}

// Checks that the table entries after the last used group are empty, so a split cannot pass while
// leaving groups of an earlier, longer name behind.
void ExpectLaterGroupsEmpty() {
    for (size_t g = size_t(MarkingTokenCount) + 1; g < MarkingTokens.size(); ++g)
        EXPECT_EQ(MarkingTokens[g], "") << "group " << g;
}

// One name read in one category: the digits SplitMarking returns and the groups it leaves, then
// the value as FloatToStr shows it and as ValueToMarking writes it back. For instance 4,7K in
// category 1 splits into 4,7 with groups "", "," and "K", is worth 4700 and is written 4,7К.
struct ValueCase {
    const char* name;
    int category;
    const char* number; // nullptr: the name is not split in this category
    std::vector<std::string> groups;
    const char* shown;
    const char* notation;
};

TEST_F(ValueNotation, NamesReadAndWrittenBack) {
    const std::vector<ValueCase> cases = {
        {"10K", 1, "10", {"", "K"}, "10000", "10К"},
        {"4,7K", 1, "4,7", {"", ",", "K"}, "4700", "4,7К"},
        {"4K7", 1, "47", {"", "K", ""}, "0", "повторите ввод"},
        {"470", 1, "470", {"", ""}, "0", "повторите ввод"},
        {"470е", 1, "470", {"", "е"}, "470", "470е"},
        {"2,2k", 2, "2,2", {"", ",", "k"}, "2200", "2,2К"},
        {"1,5M", 3, "1,5", {"", ",", "M"}, "1500000", "1,5М"},
        {"999999e", 1, "999999", {"", "e"}, "999999", "999,999К"},
        {"0,01е", 1, "0,01", {"", ",", "е"}, "0,01", "10000мкф"},
        {",5K", 1, ",5", {",", "K"}, "500", "500е"},
        {"5,K", 1, "5,", {"", ",K"}, "0", "повторите ввод"},
        {"КТ315", 1, "315", {"КТ", ""}, "0", "повторите ввод"},
        {"4,7мкф", 4, "4,7", {"", ",", "мкф"}, "4,7E-6", "4,7мкф"},
        {"КМ4,7мкФ", 4, "4,7", {"КМ", ",", "мкФ"}, "4,7E-6", "4,7мкф"},
        {"2,2нф", 5, "2,2", {"", ",", "нф"}, "2,2E-9", "2200пф"},
        {"47нФ", 6, "47", {"", "нФ"}, "4,7E-8", "47нф"},
        {"100нф", 4, "100", {"", "нф"}, "1E-7", "100нф"},
        {"0,1мкф", 4, "0,1", {"", ",", "мкф"}, "1E-7", "0,1мкф"},
        {"100000пф", 4, "100000", {"", "пф"}, "1E-7", "100нф"},
        {"10000пф", 4, "10000", {"", "пф"}, "1E-8", "10нф"},
        {"1000мкф", 4, "1000", {"", "мкф"}, "0,001", "1000мкф"},
        {"100000мкф", 4, "100000", {"", "мкф"}, "0,1", "0,1е"},
        {"4,7Мкф", 4, "4,7", {"", ",", "Мкф"}, "0", "повторите ввод"},
        {"10K", 0, nullptr, {}, "0", "повторите ввод"},
        {"10K", 8, nullptr, {}, "0", "повторите ввод"},
        // Further marks of the table and forms it refuses.
        {"1ПФ", 7, "1", {"", "ПФ"}, "1E-12", "1пф"},
        {"3,3пФ", 7, "3,3", {"", ",", "пФ"}, "3,3E-12", "3,3пф"},
        {"22НФ", 5, "22", {"", "НФ"}, "2,2E-8", "22нф"},
        {"1МКФ", 6, "1", {"", "МКФ"}, "1E-6", "1мкф"},
        {"1Пф", 4, "1", {"", "Пф"}, "0", "повторите ввод"},
        {"1Нф", 4, "1", {"", "Нф"}, "0", "повторите ввод"},
        {"1мКф", 4, "1", {"", "мКф"}, "0", "повторите ввод"},
        {"1МкФ", 4, "1", {"", "МкФ"}, "0", "повторите ввод"},
        {"1uF", 4, "1", {"", "uF"}, "0", "повторите ввод"},
        {"1мкф", 1, "1", {"", "мкф"}, "0", "повторите ввод"},
        {"1К", 4, "1", {"", "К"}, "0", "повторите ввод"},
        {"2,2к", 3, "2,2", {"", ",", "к"}, "2200", "2,2К"},
        {"1м", 2, "1", {"", "м"}, "1000000", "1М"},
        {"1E", 3, "1", {"", "E"}, "1", "1е"},
        {"1Е", 1, "1", {"", "Е"}, "1", "1е"},
        {"1m", 1, "1", {"", "m"}, "1000000", "1М"},
        {"5", 7, "5", {"", ""}, "0", "повторите ввод"},
        {"", 1, "0", {""}, "0", "повторите ввод"},
        {"K", 1, "0", {"K"}, "0", "повторите ввод"},
        {",", 1, "0", {","}, "0", "повторите ввод"},
        {"10K ", 1, "10", {"", "K "}, "0", "повторите ввод"},
        {"10 K", 1, "10", {"", " K"}, "0", "повторите ввод"},
        {"4,7 мкф", 4, "4,7", {"", ",", " мкф"}, "0", "повторите ввод"},
        {"1,5M", -1, nullptr, {}, "0", "повторите ввод"},
        {"1,2,3K", 9, nullptr, {}, "0", "повторите ввод"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in category " + std::to_string(c.category));
        const std::string name = A(c.name);
        double value = 0;
        // For categories that split the name, the split is checked on its own before MarkingValue
        // reads the same name.
        if (c.number) {
            EXPECT_EQ(AnsiToUtf8(SplitMarking(name)), c.number);
            EXPECT_EQ(Groups(), c.groups);
            ExpectLaterGroupsEmpty();
            value = MarkingValue(c.category, name);
        } else {
            // Splitting a different name first leaves known groups in the table; since they are
            // unchanged after MarkingValue, categories such as 0, 8, -1 and 9 neither split nor
            // read the name, and give 0.
            SplitMarking(A("Ж1Щ"));
            value = MarkingValue(c.category, name);
            EXPECT_EQ(Groups(), (std::vector<std::string>{"Ж", "Щ"})) << "groups of the last split";
        }
        // Unreadable or unknown forms end in 0, which ValueToMarking writes as повторите ввод; a
        // readable value may come back in another unit, as 0,01е becomes 10000мкф.
        EXPECT_EQ(AnsiToUtf8(FloatToStr(value)), c.shown);
        EXPECT_EQ(AnsiToUtf8(ValueToMarking(value)), c.notation);
    }
}

TEST_F(ValueNotation, LimitBetweenNanoAndMicroFaradIsExtended) {
    // Both show 1E-7, but the two doubles lie on either side of the extended limit 1E-7.
    const double nano = MarkingValue(4, A("100нф"));
    const double micro = MarkingValue(4, A("0,1мкф"));
    // Compared as long double because the limit lies between two doubles that print alike; only
    // the notation tells them apart.
    EXPECT_LT(nano, micro);
    EXPECT_LT(static_cast<long double>(nano), 1e-7L);
    EXPECT_GT(static_cast<long double>(micro), 1e-7L);
    EXPECT_EQ(FloatToStr(nano), "1E-7");
    EXPECT_EQ(FloatToStr(micro), "1E-7");
    EXPECT_EQ(ValueToMarking(nano), A("100нф"));
    EXPECT_EQ(ValueToMarking(micro), A("0,1мкф"));
}

// ValueToMarking picks the mark from the value's size: 1000 gives 1К, 999,5 stays in е, 1E-8
// becomes 10нф and 3,3E-12 becomes 3,3пф. Zero, negatives, NaN and values under the 1E-15 limit
// give повторите ввод, and very large values keep М, with an exponent in the number once it grows
// long enough.
TEST_F(ValueNotation, NotationOfGivenDoubles) {
    const struct {
        double value;
        const char* notation;
    } cases[] = {
        {0.1, "0,1е"},      // just above the extended 0,1
        {1e-15, "0,001пф"}, // just above the extended 1E-15
        {std::nextafter(1e-15, 0.0), "повторите ввод"},
        {std::nextafter(0.1, 0.0), "100000мкф"}, // below 0,1; 99999,99999999999... rounds up
        {1e-8, "10нф"},
        {1e-7, "100нф"},
        {0, "повторите ввод"},
        {-5, "повторите ввод"},
        {1000, "1К"},
        {999.5, "999,5е"},
        {999999.5, "999,9995К"},
        // Written from the extended product: rounded to double first it would end in ...907.
        {786874.73383390752, "786,874733833908К"},
        {1000000, "1М"},
        {2.5e15, "2500000000М"},
        {4.7e21, "4,7E15М"},
        {3.3e-12, "3,3пф"},
        {NAN, "повторите ввод"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AnsiToUtf8(ValueToMarking(c.value)), c.notation);
    }
}

// The name, its category and the exact message the raised error must carry.
struct FailureCase {
    const char* name;
    int category;
    bool overflow;
    const char* message;
};

TEST_F(ValueNotation, UnreadableNumbersRaise) {
    // Four hundred nines lie far past the largest double, so reading the number alone already
    // overflows.
    const std::string huge(400, '9');
    const std::string big = "1" + std::string(308, '0'); // 1E308 fits a double
    const std::vector<FailureCase> cases = {
        {",,", 1, false, "',,' is not a valid floating point value"},
        {",,", 4, false, "',,' is not a valid floating point value"},
        {"1,2,3K", 2, false, "'1,2,3' is not a valid floating point value"},
        // The number is converted before the mark is looked at.
        {"1,2,3xyz", 3, false, "'1,2,3' is not a valid floating point value"},
        {"1,,5мкф", 7, false, "'1,,5' is not a valid floating point value"},
    };
    // Each name must raise EConvertError whose message quotes only the number part with the mark
    // cut off, as 1,2,3 from 1,2,3K.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MarkingValue(c.category, A(c.name));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
    // Each of these must raise EOverflow: the huge number alone or with a mark, or 1E308 scaled up
    // by М to 1E314 or by K to 1E311.
    const std::vector<std::string> overflowing = {huge + "K", huge, big + "M", big + "K",
                                                  huge + "пф"};
    for (const auto& name : overflowing) {
        SCOPED_TRACE(name.size());
        // Capacitance marks are read only in capacitance categories, as 1мкф in category 1 gives 0
        // above, so the пф name goes to category 4.
        const int category = name.find(A("пф")) != std::string::npos ? 4 : 1;
        try {
            MarkingValue(category, name);
            ADD_FAILURE() << "no error";
        } catch (const EOverflow& e) {
            EXPECT_EQ(e.Message, "Floating point overflow");
        }
    }
    // The Latin e leaves 1E308 unscaled, which still fits; scaling by пф brings it down to 1E296,
    // compared with a tolerance since the product is rounded.
    EXPECT_EQ(MarkingValue(1, big + "e"), 1e308);
    EXPECT_DOUBLE_EQ(MarkingValue(4, big + A("пф")), 1e296);
    // Outside 1..7 nothing is converted, so nothing fails.
    EXPECT_EQ(MarkingValue(0, A(",,")), 0);
    // Even a number that would overflow is not read in category 8.
    EXPECT_EQ(MarkingValue(8, huge + "K"), 0);
}

TEST_F(ValueNotation, PointAsRegionalSeparator) {
    // With the point as separator the comma no longer reads as a decimal mark, while whole numbers
    // still read and the written notation follows the new separator.
    SetDecimalSeparator('.');
    try {
        MarkingValue(1, A("4,7K"));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'4,7' is not a valid floating point value");
    }
    EXPECT_THROW(MarkingValue(5, A("5,нф")), EConvertError);
    EXPECT_EQ(MarkingValue(1, A(",K")), 0); // the lone comma is already "0"
    EXPECT_EQ(MarkingValue(1, A("47K")), 47000);
    EXPECT_EQ(ValueToMarking(4700), A("4.7К"));
    EXPECT_EQ(FloatToStr(MarkingValue(4, A("47мкф"))), "4.7E-5");
}

TEST_F(ValueNotation, MoreDigitRunsThanGroups) {
    // Builds count runs of the digit 1 joined by a, with mark after the last run: runs(3, "K") is
    // 1a1a1K.
    auto runs = [](int count, const std::string& mark) {
        std::string name;
        for (int k = 1; k <= count; ++k)
            name += "1" + (k < count ? std::string("a") : mark);
        return name;
    };
    // 25 runs: the last table entry is the mark.
    std::string number = SplitMarking(runs(25, "K"));
    EXPECT_EQ(number, std::string(25, '1'));
    // With 25 runs the groups fill the table exactly: group 0 empty before the first digit, groups
    // 1 to 24 the a separators, group 25 the mark.
    EXPECT_EQ(MarkingTokenCount, 25);
    EXPECT_EQ(MarkingTokens[0], "");
    EXPECT_EQ(MarkingTokens[24], "a");
    EXPECT_EQ(MarkingTokens[25], "K");
    // The digits form 25 ones and K multiplies them by 1000.
    EXPECT_DOUBLE_EQ(MarkingValue(1, runs(25, "K")), 1111111111111111111111111e3);
    // More runs join the number; their characters gather in the last group.
    number = SplitMarking(runs(30, "K"));
    // Past 25 runs the number still takes every digit, but the count stays at 25 and the extra
    // separators join the mark in group 25.
    EXPECT_EQ(number, std::string(30, '1'));
    EXPECT_EQ(MarkingTokenCount, 25);
    EXPECT_EQ(MarkingTokens[24], "a");
    EXPECT_EQ(MarkingTokens[25], "aaaaaK");
    // With aaaaaK as its mark the name is unknown in category 1 and is worth 0.
    EXPECT_EQ(MarkingValue(1, runs(30, "K")), 0);
    // Far beyond: no group outside the table, and the guess still runs.
    std::string many;
    for (int k = 0; k < 2000; ++k)
        many += "7,";
    number = SplitMarking(many);
    EXPECT_EQ(number, many);
    EXPECT_EQ(MarkingTokenCount, 25);
    // Each of the 2000 commas goes to a group: 24 fill groups 1 to 24 and the remaining 1976
    // gather in group 25.
    EXPECT_EQ(MarkingTokens[25].size(), 2000u - 24u);
    // The number 7,7,...,7, is not a valid float, so reading raises, while guessing the category
    // runs through without raising.
    EXPECT_THROW(MarkingValue(1, many), EConvertError);
    EXPECT_NO_THROW(DetectCategory(many));
}

// Category guessing over a vocabulary set as the loader sets it.
class CategoryGuess : public ::testing::Test {
protected:
    // Every test starts and ends with cleared tables, so no vocabulary passes from one test to the
    // next.
    void SetUp() override { ResetStockTables(); }
    void TearDown() override { ResetStockTables(); }

    // Fills the vocabulary as the loader does: a non-empty line gets a trailing blank unless it
    // already ends in one, and each empty line becomes the default, so the last empty line wins.
    static void Load(const std::vector<std::string>& lines) {
        ResetStockTables();
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = A(lines[i]);
            if (!line.empty() && line.back() != ' ')
                line += ' ';
            Vocabulary[i] = line;
            // DefaultVocabularyLine is one-based: the expected guesses fall back to one below it,
            // 5 for Standard, whose last empty line is the sixth, and -1 when no line is empty.
            if (line.empty())
                DefaultVocabularyLine = int32_t(i + 1);
        }
        VocabularyCount = uint16_t(lines.size());
    }

    static std::vector<std::string> Standard() {
        return {"", "К М Е", "КТ КП", "Д КД", "пф нф мкф", "", "К561"};
    }
};

struct GuessCase {
    const char* name;
    std::vector<std::string> groups;
    int guess;
};

TEST_F(CategoryGuess, StandardVocabulary) {
    Load(Standard());
    const std::vector<GuessCase> cases = {
        {"10К", {"", "К"}, 1},
        {"10K", {"", "K"}, 5}, // Latin K: nothing matches, the last empty line
        {"КТ315", {"КТ", ""}, 2},
        {"КД522", {"КД", ""}, 3},
        {"Д9Б", {"Д", "Б"}, 3},
        {"4,7мкф", {"", ",", "мкф"}, 4},
        {"К561ЛА7", {"К", "ЛА", ""}, 1}, // the word К561 holds digits
        {"КТ 315", {"КТ ", ""}, 5},
        {"", {""}, 5},
        {"КП", {"КП"}, 2},
        {"кт315", {"кт", ""}, 5},   // case-sensitive
        {"Д1мкф", {"Д", "мкф"}, 4}, // the last matching line wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectCategory(A(c.name)), c.guess);
        // These are the groups DetectCategory's own split left in the table.
        std::vector<std::string> groups;
        for (int g = 0; g <= MarkingTokenCount; ++g)
            groups.push_back(AnsiToUtf8(MarkingTokens[size_t(g)]));
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(CategoryGuess, VocabularyVariants) {
    const struct {
        const char* label;
        std::vector<std::string> lines;
        const char* name;
        int guess;
    } cases[] = {
        // A leading blank gives line 4 an empty first word, equal to any empty group.
        {"leading blank", {"", "К М Е", "КТ КП", " Д КД", "пф нф мкф", "", "К561"}, "10К", 3},
        {"leading blank", {"", "К М Е", "КТ КП", " Д КД", "пф нф мкф", "", "К561"}, "КТ315", 3},
        {"leading blank", {"", "К М Е", "КТ КП", " Д КД", "пф нф мкф", "", "К561"}, "4,7мкф", 4},
        {"leading blank", {"", "К М Е", "КТ КП", " Д КД", "пф нф мкф", "", "К561"}, "Д9Б", 3},
        {"leading blank", {"", "К М Е", "КТ КП", " Д КД", "пф нф мкф", "", "К561"}, "КП", 2},
        // Two blanks in a row: the empty word between them.
        {"two blanks", {"", "К  М Е", "КТ КП", "Д КД", "пф нф мкф", "", "К561"}, "ЛА7", 1},
        {"two blanks", {"", "К  М Е", "КТ КП", "Д КД", "пф нф мкф", "", "К561"}, "7ЛА", 1},
        {"two blanks", {"", "К  М Е", "КТ КП", "Д КД", "пф нф мкф", "", "К561"}, "ЛА", 5},
        {"two blanks", {"", "К  М Е", "КТ КП", "Д КД", "пф нф мкф", "", "К561"}, "КТ315", 2},
        // No empty line: no default.
        {"no empty line", {"Х", "К М Е", "КТ КП"}, "10K", -1},
        {"no empty line", {"Х", "К М Е", "КТ КП"}, "", -1},
        {"no empty line", {"Х", "К М Е", "КТ КП"}, "Х1", 0},
        // Only the blank separates words: a tab belongs to the word.
        {"tab", {"", "К\tМ", ""}, "1К\tМ", 1},
        {"tab", {"", "К\tМ", ""}, "1К", 2},
        {"no vocabulary", {}, "10К", -1},
    };
    // Each case loads its own lines, and Load clears the tables first.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + ": " + c.name);
        Load(c.lines);
        EXPECT_EQ(DetectCategory(A(c.name)), c.guess);
    }
}

// A line without the trailing blank the loader adds still matches its last word, here Е and М.
TEST_F(CategoryGuess, LastWordWithoutBlankStillCounts) {
    Load(Standard());
    Vocabulary[1] = A("К М Е"); // as set by hand, not by the loader
    EXPECT_EQ(DetectCategory(A("1Е")), 1);
    EXPECT_EQ(DetectCategory(A("1М")), 1);
}

} // namespace
