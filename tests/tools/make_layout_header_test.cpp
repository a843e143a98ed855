#include "layouts/EveryClass_layout.h"
#include "support/temp_dir.h"
#include "toolkit/layout.h"
#include "toolkit/layout_classes.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
class EveryClassForm : public TForm, public EveryClassLayout {
public:
    EveryClassForm() : TForm(LayoutName) { FindControls(*this); }
};

struct ToolRun {
    int code;
    std::string errors;
};

// Runs the generator on `layoutText` saved as `fileName`; the header goes to "out.h".
struct Generator : ::testing::Test {
    TempDir dir;
    std::string layout;

    ToolRun Run(const std::string& layoutText, const std::string& fileName = "Form.layout") {
        layout = dir.File(fileName);
        dir.Write(fileName, layoutText);
        const std::string command = std::string(LAYOUT_HEADER_TOOL) + " '" + layout + "' '" +
                                    dir.File("out.h") + "' 2>'" + dir.File("errors") + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("errors")};
    }
};

const std::string kForm = "form | TForm | - | 0 | 0 | 100 | 100\n";

struct BadCase {
    const char* layout;
    int line;
    const char* what;
};

class BadLayout : public Generator, public ::testing::WithParamInterface<BadCase> {};

using Names = std::multiset<std::string>;

// The class names written as `TName` in a stretch of text.
Names QuotedClasses(const std::string& text) {
    static const std::regex quoted("`(T[A-Za-z]+)`");
    Names out;
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
        out.insert((*it)[1]);
    return out;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return {};
    const size_t stop = text.find(to, start + from.size());
    return text.substr(start + from.size(),
                       stop == std::string::npos ? stop : stop - start - from.size());
}
} // namespace

// The one table of classes is what the every-class layout has a row of and what the layout
// README lists, each class once, by its kind.
TEST(LayoutClassTable, IsWhatTheEveryClassLayoutAndTheReadmeName) {
    std::map<TLayoutClassKind, Names> table;
    Names all;
    for (const TLayoutClass& c : LayoutClasses) {
        table[c.kind].insert(c.name);
        all.insert(c.name);
    }
    ASSERT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "a class twice";

    Names rows;
    for (const LayoutRow& row : LayoutRows(ResourceBytes(":/layouts/EveryClass.layout")))
        if (row.cells.at(1) != "TForm")
            rows.insert(row.cells.at(1));
    EXPECT_EQ(rows, all) << "tests/tools/EveryClass.layout";

    std::ifstream in(SOURCE_DIR "/resources/layouts/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string classes = Between(readme.str(), "\n## Classes\n", "\n## ");
    // The paragraph of the three kinds.
    const std::string kinds = "Windowed controls" + Between(classes, "\nWindowed controls", "\n\n");
    EXPECT_EQ(QuotedClasses(Between(kinds, "Windowed controls", "Other controls:")),
              table[TLayoutClassKind::Windowed]);
    EXPECT_EQ(QuotedClasses(Between(kinds, "Other controls:", "Non-visual:")),
              table[TLayoutClassKind::Control]);
    EXPECT_EQ(QuotedClasses(Between(kinds, "Non-visual:", "\n\n")),
              table[TLayoutClassKind::NonVisual]);
    // The first cell of each row of the classes' table.
    Names described;
    std::istringstream lines(Between(classes, "| Class |", "\n\n"));
    for (std::string line; std::getline(lines, line);)
        described.merge(QuotedClasses(Between(line, "| ", " |")));
    EXPECT_EQ(described, all) << "the table under ## Classes";
}

TEST(GeneratedLayoutBase, FillsAFieldOfItsClassForEveryClassTheLoaderMakes) {
    EveryClassForm form;
    EXPECT_EQ(form.button->Parent(), form.sheet);
    EXPECT_EQ(form.colours->Name, "colours");
}

TEST_P(BadLayout, FailsNamingFileAndLine) {
    const ToolRun run = Run(GetParam().layout);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors, layout + ":" + std::to_string(GetParam().line) +
                              ": error: " + GetParam().what + "\n");
    EXPECT_FALSE(dir.Exists("out.h"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadLayout,
    ::testing::Values(
        BadCase{"# comment\r\n\r\nform | TForm | - | 0 | 0 | 100 | 100\r\ngo | TButtn | form | 0 "
                "| 0 | 1 | 1\r\n",
                4, "unknown class TButtn"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\ngo | tbutton | form | 0 | 0 | 1 | 1\n", 2,
                "unknown class tbutton"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\ngo | TButton | form | 0 | 0 | 1\n", 2,
                "too few cells"},
        BadCase{"go | TButton | form | 0 | 0 | 1 | 1\n", 1, "the form row must come first"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\ngo-on | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name \"go-on\" is not a C++ identifier"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\n\" go\" | TButton | form | 0 | 0 | 1 | 1\n",
                2, "name \" go\" is not a C++ identifier"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\n2go | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name \"2go\" is not a C++ identifier"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\nпуск | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name \"пуск\" is not a C++ identifier"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\n | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name \"\" is not a C++ identifier"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\nnew | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name \"new\" is a C++ keyword"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\ngo__on | TButton | form | 0 | 0 | 1 | 1\n",
                2, "name \"go__on\" is reserved in C++"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\nFindControls | TButton | form | 0 | 0 | 1 "
                "| 1\n",
                2, "name FindControls is taken by the generated class"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\ngo | TButton | form | 0 | 0 | 1 | 1\n"
                "# again\ngo | TEdit | form | 0 | 0 | 1 | 1\n",
                4, "name go is already on line 2"},
        BadCase{"form | TForm | - | 0 | 0 | 100 | 100\nform | TButton | form | 0 | 0 | 1 | 1\n", 2,
                "name form is already on line 1"}));

TEST_F(Generator, FailsForALayoutWithoutFormOrWithABadFileName) {
    ToolRun run = Run("# nothing\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors, layout + ": error: no TForm row\n");
    run = Run(kForm, "main-window.layout");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors,
              layout + ": error: the layout name \"main-window\" is not a C++ identifier\n");
    EXPECT_FALSE(dir.Exists("out.h"));
}

TEST_F(Generator, GivesEveryControlRowAFieldAndTheFormNone) {
    ASSERT_EQ(Run(kForm + "\"go\" | TBitBtn | form | 0 | 0 | 1 | 1 | \"a|b\"\n"
                          "tick | TTimer | - | | | |\n")
                  .code,
              0);
    const std::string header = dir.Read("out.h");
    EXPECT_NE(header.find("class FormLayout {"), std::string::npos);
    EXPECT_NE(header.find("LayoutName = \"Form\";"), std::string::npos);
    EXPECT_NE(header.find("TBitBtn* go = nullptr;"), std::string::npos);
    EXPECT_NE(header.find("TTimer* tick = nullptr;"), std::string::npos);
    EXPECT_NE(header.find("form.Find(go, \"go\");"), std::string::npos);
    EXPECT_NE(header.find("form.Find(tick, \"tick\");"), std::string::npos);
    EXPECT_EQ(header.find("TForm* form"), std::string::npos);
}

TEST_F(Generator, RewritesTheHeaderOnlyWhenItsTextChanges) {
    ASSERT_EQ(Run(kForm).code, 0);
    const fs::path out = dir.File("out.h");
    const auto old = fs::last_write_time(out) - std::chrono::hours(1);
    fs::last_write_time(out, old);
    ASSERT_EQ(Run("# a comment changes no field\n" + kForm).code, 0);
    EXPECT_EQ(fs::last_write_time(out), old);
    ASSERT_EQ(Run(kForm + "go | TButton | form | 0 | 0 | 1 | 1\n").code, 0);
    EXPECT_NE(fs::last_write_time(out), old);
    EXPECT_NE(dir.Read("out.h").find("TButton* go"), std::string::npos);
}
