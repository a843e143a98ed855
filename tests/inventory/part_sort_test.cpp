// The parts list sort: the literal bubble passes and the fast sort, which must agree on
// every order and every failure.
#include "inventory/part_sort.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/float_text.h"

#include "support/comma_separator.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Both sorters run under the CommaSeparatorTest fixture. Only
// PointAsRegionalSeparatorFailsOnCommas changes the separator itself.
class PartSort : public CommaSeparatorTest {};

// A row written as UTF-8 literals. image becomes PartRow::imageIndex, and Rows converts each text
// field with A().
struct Row {
    int image;
    const char* name;
    const char* quantity;
    const char* description;
};

std::vector<PartRow> Rows(const std::vector<Row>& rows) {
    std::vector<PartRow> out;
    for (const auto& r : rows)
        out.push_back({r.image, A(r.name), A(r.quantity), A(r.description)});
    return out;
}

// Each row is rendered as image:name:quantity:description followed by " | ", so whole lists
// compare as one string and a mismatch prints both lists. For example, {1, "1К", "3", ""} gives
// "1:1К:3: | ".
std::string Show(const std::vector<PartRow>& rows) {
    std::ostringstream out;
    for (const auto& r : rows)
        out << r.imageIndex << ':' << AnsiToUtf8(r.name) << ':' << AnsiToUtf8(r.quantity) << ':'
            << AnsiToUtf8(r.description) << " | ";
    return out.str();
}

struct Outcome {
    std::string rows;
    std::string error; // exception type and message, empty when none
};

using Sorter = std::function<void(std::vector<PartRow>&, int)>;

// rows is taken by value, so each sorter gets its own copy. The rows are shown even after a throw,
// so the order reached at the moment of failure is compared too. Exceptions not derived from
// Exception are not caught here.
Outcome Sorted(const Sorter& sort, std::vector<PartRow> rows, int column) {
    Outcome outcome;
    try {
        sort(rows, column);
    } catch (const Exception& e) {
        // typeid gives the dynamic type, so EConvertError and EOverflow can be told apart. The
        // expected strings come from typeid as well, so compiler naming does not matter.
        outcome.error = std::string(typeid(e).name()) + ": " + AnsiToUtf8(e.Message);
    }
    outcome.rows = Show(rows);
    return outcome;
}

// A function-local static, built once. Both sorters are listed in the order the traces name them.
const std::vector<std::pair<const char*, Sorter>>& Sorters() {
    static const std::vector<std::pair<const char*, Sorter>> sorters = {
        {"literal passes", SortRowsLiteral}, {"fast sort", SortRows}};
    return sorters;
}

// column 0 orders by category alone, 1 by name, 2 by quantity and 3 by description. Column 4
// leaves the list as given. errorType and message are both null when the sort must succeed.
struct SortCase {
    const char* label;
    std::vector<Row> rows;
    int column;
    std::vector<Row> expected;
    const char* errorType = nullptr; // none when the sort succeeds
    const char* message = nullptr;
};

TEST_F(PartSort, Cases) {
    const std::string convert = typeid(EConvertError).name();
    const std::string overflow = typeid(EOverflow).name();
    // The text "1" with 400 zeros is far past the largest double, so converting it raises
    // EOverflow rather than EConvertError.
    const std::string huge = "1" + std::string(400, '0') + "К";
    // In "category 9 by bytes", names compare as bytes, so 10 < 100 < 9. In "equal values keep
    // their order", 1К, 1000е and 1k are equal in value and keep their input order while 999е
    // moves ahead. The failing cases expect the rows as the throw left them: in "the order reached
    // stays", 3К and 2К are swapped before 1,1,1К fails.
    const std::vector<SortCase> cases = {
        {"resistor values, a bare number is 0",
         {{1, "1М", "1", ""}, {1, "4,7К", "1", ""}, {1, "10К", "1", ""}, {1, "100", "1", ""}},
         1,
         {{1, "100", "1", ""}, {1, "4,7К", "1", ""}, {1, "10К", "1", ""}, {1, "1М", "1", ""}}},
        {"capacitor values across marks",
         {{4, "0,1мкф", "", ""}, {4, "100нф", "", ""}, {4, "1000пф", "", ""}, {4, "1мкф", "", ""}},
         1,
         {{4, "1000пф", "", ""}, {4, "100нф", "", ""}, {4, "0,1мкф", "", ""}, {4, "1мкф", "", ""}}},
        {"equal values keep their order",
         {{2, "1К", "a", ""}, {2, "1000е", "b", ""}, {2, "1k", "c", ""}, {2, "999е", "d", ""}},
         1,
         {{2, "999е", "d", ""}, {2, "1К", "a", ""}, {2, "1000е", "b", ""}, {2, "1k", "c", ""}}},
        {"category 9 by bytes",
         {{9, "10", "", ""}, {9, "9", "", ""}, {9, "100", "", ""}},
         1,
         {{9, "10", "", ""}, {9, "100", "", ""}, {9, "9", "", ""}}},
        {"bytes are unsigned, a prefix first",
         {{0, "я", "", ""}, {0, "ab", "", ""}, {0, "Z", "", ""}, {0, "a", "", ""}, {0, "", "", ""}},
         1,
         {{0, "", "", ""},
          {0, "Z", "", ""},
          {0, "a", "", ""},
          {0, "ab", "", ""},
          {0, "я", "", ""}}},
        {"different categories by bytes whatever their values",
         {{1, "4,7К", "", ""}, {2, "10К", "", ""}},
         1,
         {{2, "10К", "", ""}, {1, "4,7К", "", ""}}},
        {"mixed categories: the passes decide",
         {{1, "4,7К", "", ""}, {0, "2", "", ""}, {1, "10К", "", ""}},
         1,
         {{0, "2", "", ""}, {1, "4,7К", "", ""}, {1, "10К", "", ""}}},
        {"quantities as numbers",
         {{9, "a", "10", ""}, {9, "b", "9", ""}, {9, "c", "100", ""}},
         2,
         {{9, "b", "9", ""}, {9, "a", "10", ""}, {9, "c", "100", ""}}},
        {"column 0 keeps the order within a category",
         {{2, "a", "", ""}, {1, "b", "", ""}, {2, "c", "", ""}, {1, "d", "", ""}, {0, "e", "", ""}},
         0,
         {{0, "e", "", ""},
          {1, "b", "", ""},
          {1, "d", "", ""},
          {2, "a", "", ""},
          {2, "c", "", ""}}},
        {"descriptions by bytes",
         {{1, "a", "", "я"}, {1, "b", "", "z"}, {1, "c", "", "Z"}, {1, "d", "", "z"}},
         3,
         {{1, "c", "", "Z"}, {1, "b", "", "z"}, {1, "d", "", "z"}, {1, "a", "", "я"}}},
        {"no column of the list",
         {{1, "b", "2", ""}, {0, "a", "1", ""}},
         4,
         {{1, "b", "2", ""}, {0, "a", "1", ""}}},
        {"empty list", {}, 1, {}},
        {"one row is not sorted", {{1, "1,2,3К", "x", ""}}, 1, {{1, "1,2,3К", "x", ""}}},
        {"one row, quantity", {{1, "1,2,3К", "x", ""}}, 2, {{1, "1,2,3К", "x", ""}}},
        {"a bad name in another category never converts",
         {{0, "x", "", ""}, {1, "1,1,1К", "", ""}},
         1,
         {{1, "1,1,1К", "", ""}, {0, "x", "", ""}}},
        {"a bad name fails at the first comparison",
         {{1, "1К", "", ""}, {1, "2,2,2К", "", ""}, {1, "3К", "", ""}},
         1,
         {{1, "1К", "", ""}, {1, "2,2,2К", "", ""}, {1, "3К", "", ""}},
         convert.c_str(),
         "'2,2,2' is not a valid floating point value"},
        {"the order reached stays",
         {{1, "3К", "", ""}, {1, "2К", "", ""}, {1, "1,1,1К", "", ""}},
         1,
         {{1, "2К", "", ""}, {1, "3К", "", ""}, {1, "1,1,1К", "", ""}},
         convert.c_str(),
         "'1,1,1' is not a valid floating point value"},
        {"the left row is converted first",
         {{1, "1,,К", "", ""}, {1, "2,2,2К", "", ""}},
         1,
         {{1, "1,,К", "", ""}, {1, "2,2,2К", "", ""}},
         convert.c_str(),
         "'1,,' is not a valid floating point value"},
        {"a bad name met in the second pass",
         {{1, "1,1,1К", "", ""}, {0, "2", "", ""}, {0, "0", "", ""}, {1, "1К", "", ""}},
         1,
         {{0, "0", "", ""}, {1, "1,1,1К", "", ""}, {1, "1К", "", ""}, {0, "2", "", ""}},
         convert.c_str(),
         "'1,1,1' is not a valid floating point value"},
        {"a huge number overflows",
         {{1, "1К", "", ""}, {1, huge.c_str(), "", ""}},
         1,
         {{1, "1К", "", ""}, {1, huge.c_str(), "", ""}},
         overflow.c_str(),
         "Floating point overflow"},
        {"a quantity that is no number",
         {{0, "a", "5", ""}, {0, "b", "1", ""}, {0, "c", "x", ""}, {0, "d", "0", ""}},
         2,
         {{0, "b", "1", ""}, {0, "a", "5", ""}, {0, "c", "x", ""}, {0, "d", "0", ""}},
         convert.c_str(),
         "'x' is not a valid integer value"},
    };
    // Both sorters are checked against the same expectation: the same rows, and the same error or
    // none.
    for (const auto& c : cases) {
        for (const auto& [sorterName, sorter] : Sorters()) {
            SCOPED_TRACE(std::string(c.label) + ", " + sorterName);
            const Outcome outcome = Sorted(sorter, Rows(c.rows), c.column);
            EXPECT_EQ(outcome.rows, Show(Rows(c.expected)));
            // Built in the same "type: message" form that Sorted produces. It is empty when the
            // case expects no error.
            const std::string error =
                c.errorType ? std::string(c.errorType) + ": " + c.message : std::string();
            EXPECT_EQ(outcome.error, error);
        }
    }
}

// With a point as the decimal separator, 10К converts but 4,7К fails. The failure comes at the
// first comparison, so no row has moved.
TEST_F(PartSort, PointAsRegionalSeparatorFailsOnCommas) {
    SetDecimalSeparator('.');
    const auto rows = Rows({{1, "10К", "", ""}, {1, "4,7К", "", ""}});
    for (const auto& [sorterName, sorter] : Sorters()) {
        SCOPED_TRACE(sorterName);
        const Outcome outcome = Sorted(sorter, rows, 1);
        EXPECT_EQ(outcome.error, std::string(typeid(EConvertError).name()) +
                                     ": '4,7' is not a valid floating point value");
        EXPECT_EQ(outcome.rows, Show(rows));
    }
}

// Random lists built to reach every path of the fast sort: one value category, none, mixed,
// names whose byte order follows their values, equal keys, names and quantities that fail.
class RandomLists {
public:
    // The seed makes each list reproducible, and the test prints it in its trace.
    explicit RandomLists(uint32_t seed) : rng_(seed) {}

    // One in four lists may contain names and quantities that fail to convert. single is a
    // category from 1 to 7. Modes 4 to 6 take the default category mix, and mode 5 also replaces
    // every name.
    std::vector<PartRow> Make(size_t n) {
        const int mode = Pick(7);
        const bool failures = Pick(4) == 0;
        const int single = 1 + Pick(7);
        std::vector<std::string> pool; // a small pool makes equal keys
        // The pool holds 1 to n+2 names. For example, n = 4 gives Pick(6), which yields a pool of
        // 1 to 6 names.
        const size_t poolSize = 1 + size_t(Pick(int(n) + 2));
        for (size_t i = 0; i < poolSize; ++i)
            pool.push_back(Name(failures));
        std::vector<PartRow> rows(n);
        for (auto& r : rows) {
            r.imageIndex = Category(mode, single);
            // Two names in three come from the small pool, which gives the sort repeated keys.
            r.name = Pick(3) == 0 ? Name(failures) : pool[size_t(Pick(int(pool.size())))];
            if (mode == 5)
                r.name = Pick(40) == 0 ? A("10К") // breaks the agreement of bytes and values
                                       : MonotoneName(r.imageIndex);
            r.quantity = Quantity(failures);
            r.description = Text(3);
        }
        return rows;
    }

private:
    // Returns a value from 0 to n-1, so n must be positive.
    int Pick(int n) { return int(rng_() % uint32_t(n)); }

    // Categories 1 to 7 are the ones the comments above call value categories. The others are
    // drawn from 0, 8, 9, 12 and -1.
    int Category(int mode, int single) {
        static const int others[] = {0, 8, 9, 12, -1};
        switch (mode) {
        case 0: // one value category
            return single;
        case 1: // no value category
            return others[Pick(5)];
        case 2: // one value category and a few others
            return Pick(10) == 0 ? others[Pick(5)] : single;
        case 3: // two value categories
            // 1 + single % 7 is always a different category from 1 to 7; for example, single = 7
            // gives 1.
            return Pick(2) ? single : 1 + single % 7;
        default: // anything
            return Pick(3) == 0 ? others[Pick(5)] : 1 + Pick(7);
        }
    }

    // Up to three whole digits, and one time in three a comma with up to two more digits. A comma
    // with no digits on either side gives "," rather than the "1" that stands in for an empty
    // result.
    std::string Number() {
        std::string s;
        const int whole = Pick(4);
        for (int i = 0; i < whole; ++i)
            s += char('0' + Pick(10));
        if (Pick(3) == 0) {
            s += ',';
            for (int i = Pick(3); i > 0; --i)
                s += char('0' + Pick(10));
        }
        return s.empty() ? "1" : s;
    }

    // When failures is set, one name in twelve is a fixed bad form, or one time in twenty of those
    // a 350-digit number with М that overflows. Otherwise one in fifteen is a prefix with text and
    // no number, and the rest are a prefix, a number and a mark.
    std::string Name(bool failures) {
        static const char* marks[] = {"К",  "к",  "K",   "k",  "М",   "M",  "е",  "E",   "",
                                      "пф", "нф", "мкф", "ПФ", "мкФ", "Ом", " К", "Мкф", "нФ"};
        static const char* prefixes[] = {"", "", "", "КМ", "С2-", "x"};
        if (failures && Pick(12) == 0) {
            static const char* bad[] = {"1,2,3К", ",,", "1,,мкф", "2,2,2", "3,3,нф"};
            if (Pick(20) == 0)
                return std::string(350, '9') + "М";
            return A(bad[Pick(5)]);
        }
        if (Pick(15) == 0)
            return A(prefixes[Pick(6)]) + Text(2);
        return A(prefixes[Pick(6)]) + Number() + A(marks[Pick(18)]);
    }

    // One digit and the category's own mark: byte order and value order agree.
    std::string MonotoneName(int category) {
        static const char* marks[] = {"К", "пф"};
        const int mark = category >= 1 && category <= 3   ? 0
                         : category >= 4 && category <= 7 ? 1
                                                          : Pick(2);
        return std::string(1, char('1' + Pick(9))) + A(marks[mark]);
    }

    // A decimal from 0 to 24, or when failures is set, one time in thirty "x" or an empty string.
    std::string Quantity(bool failures) {
        if (failures && Pick(30) == 0)
            return Pick(2) ? "x" : "";
        return std::to_string(Pick(25));
    }

    // The alphabet includes bytes at or above 0x80, which exercises the unsigned byte comparison
    // against ASCII letters.
    std::string Text(int maxLength) {
        static const char alphabet[] = {'a', 'b', 'Z', '1', ' ', '\xC0', '\xE0', '\xFF'};
        std::string s;
        for (int i = Pick(maxLength + 1); i > 0; --i)
            s += alphabet[Pick(8)];
        return s;
    }

    std::mt19937 rng_;
};

TEST_F(PartSort, FastSortMatchesLiteralPasses) {
    // Each seed takes its size from this table by seed % 10. Every fiftieth seed uses 200 plus
    // seed % 150 rows instead; for example, seed 50 gives 250 and seed 150 gives 200.
    const size_t sizes[] = {2, 3, 4, 5, 7, 10, 16, 33, 64, 120};
    int failures = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        RandomLists lists(seed);
        const size_t n = seed % 50 == 0 ? 200 + seed % 150 : sizes[seed % 10];
        const std::vector<PartRow> rows = lists.Make(n);
        for (int column = 0; column <= 3; ++column) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", column " + std::to_string(column) +
                         ", " + std::to_string(n) + " rows");
            // The literal passes are the reference. The fast sort must match both their error and
            // the partial order they leave when they throw.
            const Outcome literal = Sorted(SortRowsLiteral, rows, column);
            const Outcome fast = Sorted(SortRows, rows, column);
            EXPECT_EQ(fast.error, literal.error);
            EXPECT_EQ(fast.rows, literal.rows);
            // Counts each list and column pair where the literal passes threw.
            if (!literal.error.empty())
                ++failures;
        }
    }
    // The lists must really reach the failure paths, or the comparison proves little.
    EXPECT_GT(failures, 20);
}

} // namespace
