// Changing and appending rows, selecting them with the mouse and the keys, editing names in
// place, and the about box.
#include "editor_fixture.h"

#include <QApplication>
#include <QLineEdit>

namespace {

TEST(FieldRuleTest, RefusesEmptyTextsAndATrailingBlank) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},    {" ", false},  {"К М Е ", false}, {"К М Е", true}, {" К", true},
        {"a  b", true}, {"a\t", true}, {"\t", true},      {"a\xA0", true}, // a non-breaking space
                                                                           // is no blank
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Unit1::IsValidField(A(text)), valid) << "\"" << text << "\"";
}

enum class Button { Change, Add };

struct EditCase {
    const char* what;
    int select; // row clicked first, -1 for none
    std::string name, marks;
    Button button;
    Rows rows; // the table afterwards
};

const Rows kStart = {{"Все", ""}, {"Резистор", "К М Е"}, {"Конденсатор", ""}};

TEST_F(EditorTest, ChangeAndAddFollowTheFieldRule) {
    auto with = [](Rows rows, int i, std::pair<std::string, std::string> row) {
        if (i < int(rows.size()))
            rows[size_t(i)] = row;
        else
            rows.push_back(row);
        return rows;
    };
    const std::vector<EditCase> cases = {
        {"add appends the row at the end", -1, "Диод", "Д", Button::Add,
         with(kStart, 3, {"Диод", "Д"})},
        {"add with a row selected still appends", 1, "Диод", "Д", Button::Add,
         with(kStart, 3, {"Диод", "Д"})},
        {"add of marks ending in a blank does nothing", -1, "Диод", "Д ", Button::Add, kStart},
        {"add of a name ending in a blank does nothing", -1, "Диод ", "Д", Button::Add, kStart},
        {"add of empty marks does nothing", -1, "Диод", "", Button::Add, kStart},
        {"add of an empty name does nothing", -1, "", "Д", Button::Add, kStart},
        {"add of a duplicate is taken", -1, "Резистор", "К М Е", Button::Add,
         with(kStart, 3, {"Резистор", "К М Е"})},
        {"change replaces the selected row in place", 1, " Резистор", "R  Ом", Button::Change,
         with(kStart, 1, {" Резистор", "R  Ом"})},
        {"change gives a default row marks", 2, "Конденсатор", "С мкф", Button::Change,
         with(kStart, 2, {"Конденсатор", "С мкф"})},
        {"change of marks ending in a blank does nothing", 1, "Резистор", "К ", Button::Change,
         kStart},
        {"change to empty marks does nothing", 1, "Резистор", "", Button::Change, kStart},
        {"change of a row without marks keeps them empty", 0, "Все детали", "", Button::Change,
         kStart},
        {"change without a selected row does nothing", -1, "Диод", "Д", Button::Change, kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        PointRegistryAt("\"path\"=\"" + data.Path() + "\"");
        const std::string components = Crlf({"Все", "Резистор", "Конденсатор"});
        const std::string strings = Crlf({"", "К М Е"});
        data.Write(kComponents, components);
        data.Write(kStrings, strings);
        Open();
        if (c.select >= 0)
            ClickRow(c.select);
        ASSERT_EQ(List().ItemIndex(), c.select);
        Type(c.name, c.marks);

        ClickOn(c.button == Button::Add ? W().add : W().Changeitem);
        EXPECT_EQ(TableRows(), AnsiRows(c.rows));
        EXPECT_EQ(Unit1::TypeCount, int32_t(c.rows.size()));
        EXPECT_EQ(List().ItemIndex(), c.select) << "the selection stays where it was";
        EXPECT_EQ(Fields(), std::make_pair(A(c.name), A(c.marks))) << "the fields keep their texts";
        EXPECT_EQ(MessageTexts(), Lines{}) << "nothing is shown";
        EXPECT_EQ(data.Read(kComponents), components) << "only a save writes";
        EXPECT_EQ(data.Read(kStrings), strings);

        // Whatever was appended takes the next category number in both files.
        ClickOn(W().saveit);
        Rows saved;
        Lines names = SplitTextLines(data.Read(kComponents));
        Lines marks = SplitTextLines(data.Read(kStrings));
        ASSERT_EQ(names.size(), marks.size());
        for (size_t i = 0; i < names.size(); ++i)
            saved.emplace_back(names[i], marks[i]);
        EXPECT_EQ(saved, AnsiRows(c.rows));
        Application->ReleaseForms();
    }
}

class SelectionTest : public EditorTest {
protected:
    void SetUp() override {
        Files(Crlf({"Все", "Резистор", "Конденсатор"}), Crlf({"", "К М Е", "С"}));
        Open();
        List().SetFocus();
        Settle();
    }
    std::pair<std::string, std::string> Row(int i) { return {TableRows()[size_t(i)]}; }
};

TEST_F(SelectionTest, ClickingARowCopiesItIntoTheFields) {
    ClickRow(1);
    EXPECT_EQ(Fields(), Row(1));
    ClickRow(2);
    EXPECT_EQ(Fields(), Row(2));
}

TEST_F(SelectionTest, FocusAloneSelectsNothing) {
    ASSERT_TRUE(List().Focused());
    EXPECT_EQ(List().ItemIndex(), -1);
    Type("Диод", "Д");
    ClickOn(W().Changeitem);
    EXPECT_EQ(TableRows(), AnsiRows({{"Все", ""}, {"Резистор", "К М Е"}, {"Конденсатор", "С"}}));
}

TEST_F(SelectionTest, ArrowKeysCopyTheRowWhenTheKeyIsReleased) {
    ClickRow(0);
    ASSERT_EQ(Fields(), Row(0));
    QTest::keyPress(View(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(List().ItemIndex(), 1);
    EXPECT_EQ(Fields(), Row(0)) << "nothing is copied while the key is down";
    QTest::keyRelease(View(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Fields(), Row(1));

    QTest::keyClick(View(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Fields(), Row(2));
    QTest::keyClick(View(), Qt::Key_Up);
    QTest::keyClick(View(), Qt::Key_Up);
    Settle();
    EXPECT_EQ(Fields(), Row(0));
}

TEST_F(SelectionTest, AnyReleasedKeyCopiesTheSelectedRowOverTypedText) {
    ClickRow(1);
    Type("Диод", "Д");
    QTest::keyClick(View(), Qt::Key_Shift);
    Settle();
    EXPECT_EQ(Fields(), Row(1));
}

TEST_F(SelectionTest, AClickBelowTheRowsLeavesTheFieldsAsTheyWere) {
    ClickRow(1);
    Type("Диод", "Д");
    QRect last = View()->visualRect(View()->model()->index(2, 0));
    ASSERT_LT(last.bottom() + 20, View()->viewport()->height());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.center().x(), last.bottom() + 20));
    Settle();
    EXPECT_EQ(Fields(), std::make_pair(A("Диод"), A("Д")));
    // Nothing is selected any more, so "Изменить" changes nothing.
    ClickOn(W().Changeitem);
    EXPECT_EQ(TableRows(), AnsiRows({{"Все", ""}, {"Резистор", "К М Е"}, {"Конденсатор", "С"}}));
}

// Edits the name of a row in place as the user does: F2, a new text, Enter.
void EditInPlace(QAbstractItemView* view, const QString& text) {
    QTest::keyClick(view, Qt::Key_F2);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "an editor opened";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    editor->insert(text); // QTest types ASCII only
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

TEST_F(SelectionTest, ANameEditedInPlaceIsTakenAsTypedAndSaved) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"an empty name is saved as an empty line", ""},
        {"a trailing blank is kept", "Резистор "},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // A click on the row already selected would start its own edit a moment later.
        ClickRow(0);
        QTest::keyClick(View(), Qt::Key_Down);
        EditInPlace(View(), QString::fromUtf8(text.c_str()));
        Settle();
        EXPECT_EQ(TableRows()[1], std::make_pair(A(text), A("К М Е")));
        ClickOn(W().saveit);
        EXPECT_EQ(dir.Read(kComponents), Crlf({"Все", text, "Конденсатор"}));
        EXPECT_EQ(dir.Read(kStrings), Crlf({"", "К М Е", "С"}));
    }
}

TEST_F(SelectionTest, OnlyTheNameCanBeEditedInPlace) {
    auto* model = View()->model();
    EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(EditorTest, AboutBoxShowsTwoLinesJoinedByACarriageReturn) {
    Files(Crlf({"Все"}), Crlf({""}));
    Open();
    ClickOn(W().about);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    const MessageRequest& m = dialogs->messages[0];
    EXPECT_EQ(m.text, A("\"Редактор компонентов\" - дополнение к программе \"Орвален\",\r"
                        " предназначена для редактирорования раздела \"Компоненты\""));
    EXPECT_EQ(m.caption, A("О программе"));
    EXPECT_EQ(m.icon, MessageIcon::Information);
    EXPECT_EQ(m.buttons, MessageButtons::OK);
    EXPECT_EQ(TableRows(), AnsiRows({{"Все", ""}}));
}

} // namespace
