// The editor's window as laid out.
#include "editor_fixture.h"
#include "support/test_access.h"

#include <QWidget>

namespace {

struct Place {
    std::string name;
    int left, top, width, height;
    int tabOrder;
};

TEST_F(EditorTest, WindowHasItsFixedPlaceControlsAndTabOrder) {
    Open();
    EXPECT_EQ(W().Caption(), A("Редактор компонентов"));
    EXPECT_EQ(W().BorderStyle(), TBorderStyle::Single);
    EXPECT_EQ(W().ClientWidth(), 629);
    EXPECT_EQ(W().ClientHeight(), 423);
    EXPECT_EQ(W().Left(), 3);
    EXPECT_EQ(W().Top(), 3);

    const std::vector<Place> places = {
        {"types", 8, 0, 617, 225, 0},        {"saveit", 296, 272, 75, 25, 1},
        {"editname", 32, 232, 241, 21, 2},   {"editstring", 336, 232, 273, 21, 3},
        {"Changeitem", 120, 272, 75, 25, 4}, {"add", 208, 272, 75, 25, 5},
        {"about", 384, 272, 105, 25, 6},     {"Memo1", 0, 304, 313, 113, 7},
        {"Memo2", 315, 304, 313, 113, 8},    {"Label3", 51, 256, 533, 13, -1},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        auto* c = dynamic_cast<TControl*>(W().FindComponent(p.name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ((std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}),
                  (std::vector<int>{p.left, p.top, p.width, p.height}));
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            EXPECT_EQ(w->TabOrder, p.tabOrder);
        }
    }
    // The Tab key moves through the controls in that order.
    List().SetFocus();
    Settle();
    for (size_t i = 0; i + 1 < places.size() - 1; ++i) {
        auto* from =
            TestAccess::Widget(*dynamic_cast<TControl*>(W().FindComponent(places[i].name)));
        auto* to =
            TestAccess::Widget(*dynamic_cast<TControl*>(W().FindComponent(places[i + 1].name)));
        ASSERT_TRUE(from->hasFocus()) << places[i].name;
        QTest::keyClick(from, Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(to->hasFocus()) << "Tab from " << places[i].name;
    }

    const std::vector<std::pair<TButton*, std::string>> buttons = {{W().Changeitem, "Изменить"},
                                                                   {W().add, "Добавить"},
                                                                   {W().saveit, "Сохранить"},
                                                                   {W().about, "О программе"}};
    for (const auto& [b, caption] : buttons)
        EXPECT_EQ(b->Caption(), A(caption));
    EXPECT_EQ(W().Label3->Caption(), A("Имя компонента (например \"Резистор\")") +
                                         std::string(31, ' ') +
                                         A("Сопровождающая строка (например, \"К М Е\")"));
    EXPECT_EQ(W().editname->Text(), "");
    EXPECT_EQ(W().editstring->Text(), "");

    ASSERT_EQ(List().ColumnCount(), 2);
    EXPECT_EQ(List().Column(0).caption, A("Название компонента"));
    EXPECT_EQ(List().Column(1).caption, A("Сопровождающие строки"));
    EXPECT_TRUE(List().Column(0).autoSize && List().Column(1).autoSize);
    EXPECT_FALSE(List().ReadOnly());
    EXPECT_TRUE(List().GridLines());
    EXPECT_TRUE(List().FlatScrollBars());

    const std::vector<std::tuple<TMemo*, int, std::string>> memos = {
        {W().Memo1, 18, "Инструкция к применению (aka Help)"}, {W().Memo2, 9, "Примечание: "}};
    for (const auto& [memo, lines, start] : memos) {
        EXPECT_TRUE(memo->ReadOnly());
        ASSERT_EQ(memo->LineCount(), lines);
        EXPECT_EQ(memo->Line(0).substr(0, A(start).size()), A(start));
    }
}

} // namespace
