// Texts longer than the controls show or than Qt's line edits take by default: edit fields carry
// them whole through whatever the user does; lists, combo boxes, labels and window captions show
// them cut and keep them whole.
#include "sample_form.h"
#include "support/long_text.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/shown_text.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

QString Shown(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

QLineEdit* LineOf(TControl& c) {
    QWidget* w = TestAccess::Widget(c);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

struct LongTextTest : ::testing::Test {
    std::unique_ptr<SampleForm> form = std::make_unique<SampleForm>();
    TEdit edit;
    LongTextTest() {
        edit.SetParent(form.get());
        form->Show();
        Settle();
    }
};

TEST(ShownTextTest, CutsOnlyPastTheLimit) {
    for (size_t length :
         {size_t(0), ShownTextLimit - 1, ShownTextLimit, ShownTextLimit + 1, size_t(10'000'000)}) {
        SCOPED_TRACE(length);
        const std::string text = VariedText(length);
        const std::string shown = ShownText(text);
        if (length <= ShownTextLimit) {
            EXPECT_EQ(shown, text);
            continue;
        }
        ASSERT_EQ(shown.size(), ShownTextLimit);
        EXPECT_EQ(shown.substr(0, ShownTextLimit - 1), text.substr(0, ShownTextLimit - 1));
        EXPECT_EQ(shown.back(), MessageCutMark);
    }
}

// Qt's line edits cut at 32767 characters unless told otherwise.
TEST_F(LongTextTest, EditFieldsCarryTheirWholeText) {
    TComboBox combo;
    combo.SetParent(form.get());
    for (TControl* field : std::initializer_list<TControl*>{&edit, &combo})
        for (size_t length : {size_t(40'003), size_t(100'000), size_t(10'000'000)}) {
            SCOPED_TRACE(length);
            const std::string text = VariedText(length);
            if (field == &edit)
                edit.SetText(text);
            else
                combo.SetText(text);
            EXPECT_TRUE(SameBytes(field == &edit ? edit.Text() : combo.Text(), text));
            EXPECT_EQ(size_t(LineOf(*field)->text().size()), std::min(length, EditHeldLimit))
                << "the widget holds no more than it lays out quickly";
        }
}

// The user edits what the widget holds; the rest stays behind it unless an edit replaces a
// selection that reaches the widget's end.
TEST_F(LongTextTest, UserEditsOfALongFieldKeepItsRest) {
    const std::string text = VariedText(100'000);
    const std::string head = text.substr(0, EditHeldLimit), rest = text.substr(EditHeldLimit);
    const std::string pasted = VariedText(40'003);
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> keys;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"typed at the start", [](QLineEdit* e) { QTest::keyClicks(e, "xy"); }, "xy" + text},
        {"typed at the widget's end",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, "xy");
         },
         head + "xy" + rest},
        {"the first character deleted", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Delete); },
         text.substr(1)},
        {"Delete at the widget's end",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         text},
        {"all selected, then typed",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(e, "z");
         },
         "z"},
        {"all selected, then deleted",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         ""},
        {"selected from the fifth character to the end, then typed",
         [](QLineEdit* e) {
             e->setCursorPosition(5);
             QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClicks(e, "z");
         },
         text.substr(0, 5) + "z"},
        {"a selection inside, replaced",
         [](QLineEdit* e) {
             e->setSelection(5, 10);
             QTest::keyClicks(e, "z");
         },
         text.substr(0, 5) + "z" + text.substr(15)},
        {"a text past Qt's default limit pasted at the start",
         [&pasted](QLineEdit* e) {
             QGuiApplication::clipboard()->setText(Shown(pasted));
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         pasted + text},
        {"a selection reaching the end, given up before typing",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClicks(e, "z");
         },
         "z" + text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetText(text);
        std::string seen;
        edit.OnChange = [&](TObject*) { seen = edit.Text(); };
        edit.SetFocus();
        Settle();
        c.keys(LineOf(edit));
        Settle();
        EXPECT_TRUE(SameBytes(edit.Text(), c.after));
        if (c.after != text) {
            EXPECT_TRUE(SameBytes(seen, c.after)) << "the change handler reads the text whole";
        }
        edit.OnChange = nullptr;
    }
}

TEST_F(LongTextTest, UndoAfterReplacingAllNeverBringsBackTheWidgetsPartAlone) {
    const std::string text = VariedText(100'000);
    edit.SetText(text);
    QLineEdit* e = LineOf(edit);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "z");
    Settle();
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    const std::string after = edit.Text();
    EXPECT_TRUE(after == "z" || after == text) << after.size() << " characters";
}

TEST_F(LongTextTest, ListsCombosLabelsAndCaptionsShowLongTextsCutAndKeepThemWhole) {
    const std::string text = VariedText(10'000'000);

    TListView list;
    list.SetParent(form.get());
    list.SetColumns({{"a", 100, false}, {"b", 100, false}});
    list.Add({-1, text, {text}});
    list.Flush();
    auto* model = static_cast<QAbstractItemView*>(TestAccess::Widget(list))->model();
    EXPECT_EQ(model->index(0, 0).data().toString(), Shown(ShownText(text)));
    EXPECT_EQ(model->index(0, 1).data().toString(), Shown(ShownText(text)));
    EXPECT_TRUE(SameBytes(list.Row(0).caption, text));
    EXPECT_TRUE(SameBytes(list.Row(0).subItems.at(0), text));

    TComboBox combo;
    combo.SetParent(form.get());
    combo.AddItem(A("один"));
    combo.AddItem(text);
    auto* qcombo = static_cast<QComboBox*>(TestAccess::Widget(combo));
    EXPECT_EQ(qcombo->itemText(1), Shown(ShownText(text)));
    EXPECT_TRUE(SameBytes(combo.Item(1), text));
    combo.SetItemIndex(1);
    EXPECT_TRUE(SameBytes(combo.Text(), text));
    // The user's choice: Qt puts the item as its list shows it into the field.
    combo.SetItemIndex(0);
    combo.SetFocus();
    QTest::keyClick(qcombo, Qt::Key_Down);
    Settle();
    ASSERT_EQ(combo.ItemIndex(), 1);
    EXPECT_TRUE(SameBytes(combo.Text(), text));

    TLabel label, shownLabel, oneLine;
    for (TLabel* l : {&label, &shownLabel, &oneLine})
        l->SetParent(form.get());
    label.SetCaption(text);
    shownLabel.SetCaption(ShownText(text));
    oneLine.SetCaption("a");
    EXPECT_TRUE(SameBytes(label.Caption(), text));
    EXPECT_EQ(label.Width(), shownLabel.Width()) << "sized to what it shows";
    // Lines "a" between breaks of each kind, the last one wide: it shows only when every line
    // does.
    const int lineHeight = oneLine.Height(), aWidth = oneLine.Width();
    const char* const breaks[] = {"\r", "\n", "\r\n"};
    for (size_t lines : {ShownLineLimit, ShownLineLimit + 1, size_t(100'000)}) {
        SCOPED_TRACE(lines);
        std::string caption = "a";
        for (size_t i = 1; i < lines; ++i)
            caption += breaks[i % 3] + std::string(i + 1 < lines ? "a" : "WWWWWWWWWW");
        label.SetCaption(caption);
        EXPECT_EQ(label.Caption(), caption);
        EXPECT_EQ(label.Height(), int(ShownLineLimit) * lineHeight);
        if (lines == ShownLineLimit)
            EXPECT_GT(label.Width(), 5 * aWidth) << "every line shown";
        else
            EXPECT_LT(label.Width(), 5 * aWidth) << "the last line is the mark";
    }

    form->SetCaption(text);
    EXPECT_TRUE(SameBytes(form->Caption(), text));
    EXPECT_EQ(TestAccess::Widget(*form)->windowTitle(), Shown(ShownText(text)));
}

} // namespace
