// Names and letter marks longer than the list shows or than Qt's line edits take by default:
// selected, changed and saved whole.
#include "editor_fixture.h"
#include "support/field_keys.h"
#include "support/long_text.h"
#include "toolkit/shown_text.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

namespace {

// Unlike Crlf, this joins lines already in Windows-1251 without converting them, so texts from
// VariedText are written as they are.
std::string Ansi(const std::vector<std::string>& lines) {
    return JoinTextLines(lines);
}

TEST_F(EditorTest, LongFieldsOfASelectedRowAreChangedAndSavedWhole) {
    for (const LongFieldCase& c : LongFieldCases("a name", "letter marks")) {
        SCOPED_TRACE(c.what);
        // A zero length in a case keeps the short text for that field, so one field can be long
        // while the other stays short.
        const std::string name = c.firstLength ? VariedText(c.firstLength) : A("Резистор");
        const std::string marks = c.secondLength ? VariedText(c.secondLength) : A("К М Е");
        const std::string components = Ansi({A("Все"), name}), strings = Ansi({"", marks});
        Files(components, strings);
        Open();
        // The list shows at most ShownTextLimit characters of the name, while the fields and the
        // files must still carry all of it.
        EXPECT_EQ(View()->model()->index(1, 0).data().toString().size(),
                  qsizetype(std::min(name.size(), ShownTextLimit)))
            << "the list shows the name cut";
        ClickRow(1);
        EXPECT_TRUE(SameBytes(W().editname->Text(), name));
        EXPECT_TRUE(SameBytes(W().editstring->Text(), marks));

        // Changeitem with untouched fields writes the fields back into the row, so identical saved
        // files prove that neither the list nor the fields cut anything.
        ClickOn(W().Changeitem);
        ClickOn(W().saveit);
        EXPECT_TRUE(SameBytes(dir.Read(kComponents), components));
        EXPECT_TRUE(SameBytes(dir.Read(kStrings), strings));
        Application->ReleaseForms();
    }
}

// The clipboard's keys in the two fields, holding 100,000 characters each, then "Изменить" and
// "Сохранить": what is copied, cut, pasted and saved is the text as the field carries it.
TEST_F(EditorTest, TheClipboardKeysInTheFieldsTakeLongTextsWhole) {
    const std::string name = VariedText(100'000), marks = OtherText(100'000);
    // The same length as name, built from a 100,001-character text without its first character.
    const std::string other = VariedText(100'001).substr(1);
    struct Case {
        const char* what;
        bool inName; // else in the letter marks
        std::function<void()> keys;
        // The clipboard text expected after the keys, and the name and marks expected in the saved
        // files.
        std::string clipboard, nameAfter, marksAfter;
    };
    const std::vector<Case> cases = {
        {"the name copied", true,
         [] {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_C, Qt::ControlModifier);
         },
         name, name, marks},
        {"the name cut, then pasted back", true,
         [&] {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_X, Qt::ControlModifier);
             EXPECT_EQ(W().editname->Text(), "") << "the field emptied";
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         name, name, marks},
        {"the marks replaced by a paste of another long text", false,
         [&] {
             SetClipboard(other);
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         other, name, other},
        {"the last character the widget holds of the marks replaced", false,
         [] {
             SetClipboard("-");
             Key(Qt::Key_End);
             Key(Qt::Key_Left, Qt::ShiftModifier);
             TypeText("z");
         },
         "-", name, marks.substr(0, EditHeldLimit - 1) + "z" + marks.substr(EditHeldLimit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files(Ansi({A("Все"), name}), Ansi({"", marks}));
        Open();
        ClickRow(1);
        // The cast gives the conditional operator one common pointer type for the two different
        // field classes.
        ClickOn(c.inName ? static_cast<TControl*>(W().editname) : W().editstring);
        c.keys();
        Settle();
        EXPECT_TRUE(SameBytes(Clipboard(), c.clipboard));
        ClickOn(W().Changeitem);
        ClickOn(W().saveit);
        EXPECT_TRUE(SameBytes(dir.Read(kComponents), Ansi({A("Все"), c.nameAfter})));
        EXPECT_TRUE(SameBytes(dir.Read(kStrings), Ansi({"", c.marksAfter})));
        Application->ReleaseForms();
    }
}

TEST_F(EditorTest, ALongNameEditedInPlaceKeepsWhatTheEditorDoesNotHold) {
    const std::string name = VariedText(100'000);
    Files(Ansi({A("Все"), name}), Ansi({"", A("К М Е")}));
    Open();
    // Row 0 is clicked first so that Down moves the list's current row to row 1, whose name F2
    // then edits in place.
    ClickRow(0);
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_F2);
    QApplication::processEvents();
    // The in-place editor is found as the focused widget; qobject_cast yields null if that widget
    // is not a line edit.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "an editor opened";
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "x");
    // The whole name copied; the last character the editor holds (the typed one made it hold
    // one more) replaced.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(SameBytes(Clipboard(), "x" + name));
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    TypeText("z");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    // After "x" is typed the editor holds one more character, so the one replaced is name's
    // character at EditHeldLimit - 1, and everything from EditHeldLimit on is kept.
    const std::string edited =
        "x" + name.substr(0, EditHeldLimit - 1) + "z" + name.substr(EditHeldLimit);
    // The row keeps the characters beyond what the editor held, so the edited name stays whole.
    EXPECT_TRUE(SameBytes(List().Row(1).caption, edited));
    ClickOn(W().saveit);
    EXPECT_TRUE(SameBytes(dir.Read(kComponents), Ansi({A("Все"), edited})));
}

} // namespace
