// Names and letter marks longer than the list shows or than Qt's line edits take by default:
// selected, changed and saved whole.
#include "editor_fixture.h"
#include "support/long_text.h"
#include "toolkit/shown_text.h"

#include <QApplication>
#include <QLineEdit>

namespace {

std::string Ansi(const std::vector<std::string>& lines) {
    return JoinTextLines(lines);
}

TEST_F(EditorTest, LongFieldsOfASelectedRowAreChangedAndSavedWhole) {
    for (const LongFieldCase& c : LongFieldCases("a name", "letter marks")) {
        SCOPED_TRACE(c.what);
        const std::string name = c.firstLength ? VariedText(c.firstLength) : A("Резистор");
        const std::string marks = c.secondLength ? VariedText(c.secondLength) : A("К М Е");
        const std::string components = Ansi({A("Все"), name}), strings = Ansi({"", marks});
        Files(components, strings);
        Open();
        EXPECT_EQ(View()->model()->index(1, 0).data().toString().size(),
                  qsizetype(std::min(name.size(), ShownTextLimit)))
            << "the list shows the name cut";
        ClickRow(1);
        EXPECT_TRUE(SameBytes(W().editname->Text(), name));
        EXPECT_TRUE(SameBytes(W().editstring->Text(), marks));

        ClickOn(W().Changeitem);
        ClickOn(W().saveit);
        EXPECT_TRUE(SameBytes(dir.Read(kComponents), components));
        EXPECT_TRUE(SameBytes(dir.Read(kStrings), strings));
        Application->ReleaseForms();
    }
}

TEST_F(EditorTest, ALongNameEditedInPlaceKeepsWhatTheEditorDoesNotHold) {
    const std::string name = VariedText(100'000);
    Files(Ansi({A("Все"), name}), Ansi({"", A("К М Е")}));
    Open();
    ClickRow(0);
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_F2);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "an editor opened";
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(SameBytes(List().Row(1).caption, "x" + name));
    ClickOn(W().saveit);
    EXPECT_TRUE(SameBytes(dir.Read(kComponents), Ansi({A("Все"), "x" + name})));
}

} // namespace
