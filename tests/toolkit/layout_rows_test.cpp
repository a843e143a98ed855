#include "toolkit/forms.h"
#include "toolkit/layout.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
using Rows = std::vector<std::pair<int, std::vector<std::string>>>;

struct RowsCase {
    const char* text;
    Rows rows;
};

class LayoutRowsOf : public ::testing::TestWithParam<RowsCase> {};

// A window read from one of the toolkit tests' layouts.
class LayoutForm : public TForm {
public:
    explicit LayoutForm(const std::string& layout) : TForm(layout) {}
};
} // namespace

TEST_P(LayoutRowsOf, CutsAsTheReaderDoes) {
    Rows got;
    for (const LayoutRow& r : LayoutRows(GetParam().text))
        got.emplace_back(r.line, r.cells);
    EXPECT_EQ(got, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutRowsOf,
    ::testing::Values(
        RowsCase{"", {}}, RowsCase{" \t \r\n\n  # name | class\n", {}},
        // Comment and blank lines count; CR LF and LF both end a line, a lone CR does not.
        RowsCase{"# c\r\n\r\n go |TButton\t| base \r\nx|y\n\na\rb|c",
                 {{3, {"go", "TButton", "base"}}, {4, {"x", "y"}}, {6, {"a\rb", "c"}}}},
        // A # inside a row is text.
        RowsCase{"a # b|c", {{1, {"a # b", "c"}}}}, RowsCase{"\" a|b \"|c", {{1, {" a|b ", "c"}}}},
        RowsCase{R"("\"q\""|"\\"|"x\ry"|"\t"|"\z"|""|)",
                 {{1, {"\"q\"", "\\", "x\ry", "\t", "z", "", ""}}}},
        // Escapes act only inside quotes; an unclosed quote takes the rest of its line only.
        RowsCase{R"(a\rb|"a"b)", {{1, {R"(a\rb)", "\"a\"b"}}}},
        RowsCase{"\"a|b\nc|d", {{1, {"\"a|b"}}, {2, {"c", "d"}}}},
        // The settings cell and any later one stay as written.
        RowsCase{
            "1|2|3|4|5|6|7|8| \"9\" | \"k=1\" ;x | \"11\" ",
            {{1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", " \"k=1\" ;x ", " \"11\" "}}}}));

// Every fault of a row names the layout and the line, also a value read as a number or a colour
// and a key a non-visual component does not take.
TEST(LayoutFaults, NameTheLayoutAndTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"fault_place", "layout fault_place line 2: 'abc' is not a number"},
        {"fault_range", "layout fault_range line 3: '99999999999' is out of range"},
        {"fault_colour", "layout fault_colour line 4: 'clRed' is not a colour"},
        {"fault_dialog", "layout fault_dialog line 2: unknown setting color for TColorDialog"},
    };
    for (const auto& [layout, message] : cases) {
        SCOPED_TRACE(layout);
        try {
            LayoutForm form(layout);
            ADD_FAILURE() << "the layout loaded";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}
