// The help tab: the tree of topics and the pages it loads from the data folder.
#include "main_window_fixture.h"
#include "support/settle.h"

#include "inventory/help_pages.h"
#include "support/test_access.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <stdexcept>

namespace {
struct Topic {
    int level;
    const char* caption;
    const char* file; // null for a group
};
// The tree as the user sees it, captions as stored.
const Topic kTopics[] = {
    {0, "Общие сведения", nullptr},
    {1, "Назначение", "mission.txt"},
    {1, "Фунцкии программы", "functions.txt"},
    {1, "История программы", "history.txt"},
    {0, "Изменение БД", nullptr},
    {1, "Добавление", "adding.txt"},
    {1, "Удаление", "deleting.txt"},
    {1, "Изменение типа элемента", "shift.txt"},
    {0, "Поиск по БД", "search.txt"},
    {0, "Работа с корзиной", "bin.txt"},
    {0, "Настройки", "settings.txt"},
    {0, "Новая категории компонентов", "newtype.txt"},
    {0, "Словарь", "vocabulary.txt"},
    {0, "Как создать свою базу", "mybase.txt"},
    {0, "Сохранение", "saving.txt"},
    {0, "Использование справочника", "reference.txt"},
};

struct HelpTest : MainWindowTest {
    // Every page written with its own name in it, so a wrong file shows.
    void WriteAllPages() {
        for (const Topic& t : kTopics)
            if (t.file)
                WriteData(std::string("txt/") + t.file, A(t.caption) + "\r\n" + t.file + "\r\n");
    }
    std::vector<std::string> Memo() {
        std::vector<std::string> out;
        for (const auto& l : base().text->Lines())
            out.push_back(AnsiToUtf8(l));
        return out;
    }
    // The user's choice of a node (the tree raises its change inside the guarded handler).
    void Choose(int node) {
        base().TreeView->SetSelected(node);
        Settle();
    }
    // Started on every page, the help tab shown on the page of "Поиск по БД".
    void StartOnTheSearchPage() {
        WriteCategories();
        WriteStock({});
        WriteAllPages();
        Start();
        base().pagecontrol->SetActivePageIndex(4);
        Choose(8);
    }
};
} // namespace

TEST_F(HelpTest, TheTreeStartsCollapsedWithNothingChosen) {
    WriteCategories();
    WriteStock({});
    Start();
    TTreeView& tree = *base().TreeView;
    ASSERT_EQ(tree.NodeCount(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AnsiToUtf8(tree.NodeAt(i).caption), kTopics[i].caption);
        EXPECT_EQ(tree.NodeAt(i).level, kTopics[i].level);
        EXPECT_FALSE(tree.Expanded(i));
    }
    EXPECT_EQ(tree.Selected(), -1);
    EXPECT_EQ(tree.Indent(), 19);
    EXPECT_TRUE(tree.HotTrack());
    EXPECT_EQ(base().ImageList3->Count(), 2);
    auto* qt = static_cast<QTreeWidget*>(TestAccess::Widget(tree));
    EXPECT_EQ(qt->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(qt->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(qt->topLevelItemCount(), 10);
    EXPECT_EQ(qt->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(qt->topLevelItem(1)->childCount(), 3);
    EXPECT_EQ(base().text->LineCount(), 0);
    EXPECT_FALSE(base().text->ReadOnly());
    auto* memo = static_cast<QPlainTextEdit*>(TestAccess::Widget(*base().text));
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ((std::vector<int>{tree.Left(), tree.Top(), tree.Width(), tree.Height()}),
              (std::vector<int>{0, 8, 209, 457}));
    const TMemo& m = *base().text;
    EXPECT_EQ((std::vector<int>{m.Left(), m.Top(), m.Width(), m.Height()}),
              (std::vector<int>{216, 7, 353, 458}));
}

TEST_F(HelpTest, EachTopicLoadsItsOwnPageAndGroupsLoadNothing) {
    WriteCategories();
    WriteStock({});
    WriteAllPages();
    Start();
    base().pagecontrol->SetActivePageIndex(4);
    // From the last node backwards too, so every choice really changes the selection.
    std::vector<int> order;
    for (int i = 0; i < 16; ++i)
        order.push_back(i);
    for (int i = 15; i >= 0; --i)
        order.push_back(i);
    for (int node : order) {
        SCOPED_TRACE(node);
        Choose(node);
        const Topic& t = kTopics[node];
        if (t.file)
            EXPECT_EQ(Memo(), (std::vector<std::string>{t.caption, t.file}));
        else
            EXPECT_TRUE(Memo().empty());
    }
    // No node chosen: the memo is emptied.
    Choose(5);
    Choose(-1);
    EXPECT_TRUE(Memo().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(HelpTest, APageIsReadUnderTheTextFileRules) {
    WriteCategories();
    WriteStock({});
    WriteData("txt/search.txt",
              A("одна") + "\r" + A("две") + "\r\n\r\n" + "end\x1A" + "after the end");
    Start();
    Choose(8);
    EXPECT_EQ(Memo(), (std::vector<std::string>{"одна", "две", "", "end"}));
}

TEST_F(HelpTest, AMissingPageReportsTheErrorAndLeavesTheMemoEmpty) {
    WriteCategories();
    WriteStock({});
    WriteAllPages();
    std::filesystem::remove(dir.File("data/txt/mission.txt"));
    Start();
    Choose(2);
    ASSERT_EQ(Memo().size(), 2u);
    // What the user typed over a page goes with the next choice.
    base().text->SetText(A("набрано"));
    Choose(1);
    EXPECT_TRUE(Memo().empty());
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find("mission.txt"), std::string::npos) << Messages()[0];
    // The program goes on: the next topic loads normally.
    Choose(3);
    EXPECT_EQ(Memo(), (std::vector<std::string>{"История программы", "history.txt"}));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(HelpTest, TabInTheMemoMovesTheFocusOnAndTypesNothing) {
    StartOnTheSearchPage();
    QWidget* memo = TestAccess::Widget(*base().text);
    for (Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(shift == Qt::NoModifier ? "Tab" : "Shift+Tab");
        base().text->SetFocus();
        Settle();
        ASSERT_TRUE(memo->hasFocus());
        QTest::keyClick(memo, Qt::Key_Tab, shift);
        Settle();
        EXPECT_FALSE(memo->hasFocus());
        EXPECT_EQ(Memo(), (std::vector<std::string>{"Поиск по БД", "search.txt"}));
    }
    // The memo still takes what is typed.
    base().text->SetFocus();
    Settle();
    QTest::keyClicks(memo, "x");
    EXPECT_EQ(Memo().back(), "search.txtx");
}

TEST_F(HelpTest, WhatTheUserTypesIsWhatEveryReadingOfTheMemoGives) {
    StartOnTheSearchPage();
    QWidget* memo = TestAccess::Widget(*base().text);
    base().text->SetFocus();
    Settle();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "typed");
    Settle();
    const TMemo& m = *base().text;
    ASSERT_EQ(m.LineCount(), 3);
    EXPECT_EQ(m.Line(2), "typed");
    EXPECT_EQ(m.Lines(), (std::vector<std::string>{A("Поиск по БД"), "search.txt", "typed"}));
    EXPECT_EQ(m.Text(), A("Поиск по БД") + "\r\nsearch.txt\r\ntyped\r\n");
    EXPECT_THROW(m.Line(3), std::out_of_range);
}

TEST_F(HelpTest, TheSampleFolderCarriesEveryPage) {
    WriteCategories();
    WriteStock({});
    const std::filesystem::path sample = std::filesystem::path(SAMPLE_DATA_DIR) / "txt";
    ASSERT_TRUE(std::filesystem::is_directory(sample));
    std::filesystem::copy(sample, dir.File("data/txt"),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    Start();
    for (int node = 0; node < 16; ++node) {
        if (!kTopics[node].file)
            continue;
        SCOPED_TRACE(kTopics[node].file);
        Choose(node);
        const std::vector<std::string> page = Memo();
        ASSERT_GT(page.size(), 2u);
        // Each page opens with its title (read back from Windows-1251), then a blank line.
        const std::string title = node == 2 ? "Функции программы" : kTopics[node].caption;
        EXPECT_EQ(page[0], title);
        EXPECT_EQ(page[1], "");
    }
    EXPECT_TRUE(Messages().empty());
}

// Long pages: the memo would lay out a line of megabytes for minutes, so an overly long line
// shows its start and the mark "…", and an overly long page its start and a closing line.
namespace {
const std::string kMark = "…";
const std::string kPageCut = HelpPageCutTextUtf8;

// A line of n characters that shows where it was cut: "0123456789" repeated.
std::string Digits(size_t n) {
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i)
        s += char('0' + i % 10);
    return s;
}

std::vector<std::string> Shown(const std::vector<std::string>& page) {
    std::vector<std::string> out;
    for (const auto& l : HelpPageShown(page))
        out.push_back(AnsiToUtf8(l));
    return out;
}
} // namespace

TEST(HelpPageShown, PagesWithinTheLimitsAreShownWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> page;
    };
    const std::vector<Case> cases = {
        {"empty page", {}},
        {"usual lines", {A("Назначение"), "", A("Программа ведёт склад деталей.")}},
        {"a line of exactly the line limit", {Digits(HelpLineLimit), "end"}},
        {"parts between bare LF bytes each within the limit",
         {Digits(HelpLineLimit) + "\n" + Digits(HelpLineLimit), "end"}},
        {"exactly the line count limit", std::vector<std::string>(HelpPageLineLimit, "x")},
        {"exactly the character limit",
         std::vector<std::string>(HelpPageCharLimit / HelpLineLimit, Digits(HelpLineLimit))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HelpPageShown(c.page), c.page);
    }
}

TEST(HelpPageShown, AnOverlyLongLineShowsItsStartAndTheMark) {
    const std::string start = Digits(HelpLineLimit);
    EXPECT_EQ(Shown({Digits(HelpLineLimit + 1), "end"}),
              (std::vector<std::string>{start + kMark, "end"}));
    EXPECT_EQ(Shown({Digits(10 * 1000 * 1000)}), (std::vector<std::string>{start + kMark}));
    // A part of a line between bare LF bytes is what the memo shows as one line.
    EXPECT_EQ(Shown({"a\n" + Digits(HelpLineLimit + 5) + "\nb"}),
              (std::vector<std::string>{"a\n" + start + kMark + "\nb"}));
}

TEST(HelpPageShown, AnOverlyLongPageShowsItsStartAndTheClosingLine) {
    // One line more than the line count limit.
    std::vector<std::string> page;
    for (size_t i = 0; i <= HelpPageLineLimit; ++i)
        page.push_back(std::to_string(i));
    std::vector<std::string> expected(page.begin(), page.end() - 1);
    expected.push_back(kPageCut);
    EXPECT_EQ(Shown(page), expected);
    // Shown lines count the parts between bare LF bytes.
    std::string joined;
    for (size_t i = 0; i <= HelpPageLineLimit; ++i)
        joined += std::to_string(i) + (i < HelpPageLineLimit ? "\n" : "");
    const std::vector<std::string> shown = Shown({joined, "after"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], joined.substr(0, joined.rfind('\n')));
    EXPECT_EQ(shown[1], kPageCut);
    // One line more than the character limit holds.
    const std::vector<std::string> full(HelpPageCharLimit / HelpLineLimit, Digits(HelpLineLimit));
    std::vector<std::string> more = full;
    more.push_back("x");
    std::vector<std::string> cut = full;
    cut.push_back(kPageCut);
    EXPECT_EQ(Shown(more), cut);
}

TEST_F(HelpTest, APageOfOneVeryLongLineShowsItsStartAndTheMark) {
    WriteCategories();
    WriteStock({});
    WriteData("txt/mission.txt", Digits(10 * 1000 * 1000) + "\r\n" + A("конец") + "\r\n");
    Start();
    base().pagecontrol->SetActivePageIndex(4);
    Choose(1);
    EXPECT_EQ(Memo(), (std::vector<std::string>{Digits(HelpLineLimit) + kMark, "конец"}));
    EXPECT_TRUE(Messages().empty());
    // The next topic replaces it as usual.
    WriteData("txt/functions.txt", "short\r\n");
    Choose(2);
    EXPECT_EQ(Memo(), (std::vector<std::string>{"short"}));
}

TEST_F(HelpTest, APageOfVeryManyLinesShowsItsStartAndTheClosingLine) {
    WriteCategories();
    WriteStock({});
    std::string page;
    for (int i = 0; i < 1000000; ++i)
        page += "line " + std::to_string(i) + "\r\n";
    WriteData("txt/mission.txt", page);
    Start();
    base().pagecontrol->SetActivePageIndex(4);
    Choose(1);
    const std::vector<std::string> memo = Memo();
    ASSERT_EQ(memo.size(), HelpPageLineLimit + 1);
    EXPECT_EQ(memo.front(), "line 0");
    EXPECT_EQ(memo[HelpPageLineLimit - 1], "line " + std::to_string(HelpPageLineLimit - 1));
    EXPECT_EQ(memo.back(), kPageCut);
    EXPECT_EQ(base().text->LineCount(), int(HelpPageLineLimit + 1));
    // The view stays at the top of the page.
    auto* qt = static_cast<QPlainTextEdit*>(TestAccess::Widget(*base().text));
    EXPECT_EQ(qt->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Messages().empty());
}
