// Texts longer than the controls show or than Qt's line edits take by default: edit fields carry
// them whole through whatever the user does; lists, combo boxes, labels and window captions show
// them cut and keep them whole.
#include "sample_form.h"
#include "support/field_keys.h"
#include "support/long_text.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/shown_text.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Converts a toolkit string to the QString that a widget reports, going through AnsiToUtf8, so
// that shown text can be compared with what Qt holds.
QString Shown(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

// Returns the line edit that holds a field's text: a combo box's own line edit, or the widget
// itself for an edit field. qobject_cast gives null for any other widget.
QLineEdit* LineOf(TControl& c) {
    QWidget* w = TestAccess::Widget(c);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// The form is shown and settled before each test so that focus and key events reach its controls.
// edit is declared after form, so it is destroyed first, while its parent still exists.
struct LongTextTest : ::testing::Test {
    std::unique_ptr<SampleForm> form = std::make_unique<SampleForm>();
    TEdit edit;
    LongTextTest() {
        edit.SetParent(form.get());
        form->Show();
        Settle();
    }
};

// Texts up to ShownTextLimit bytes come back unchanged, including an empty one. Longer texts are
// cut to exactly ShownTextLimit bytes with MessageCutMark as the last byte. For example, a text of
// ShownTextLimit + 1 bytes keeps its first ShownTextLimit - 1 bytes and then the mark.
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
            // The toolkit gives back every byte, while the widget holds at most EditHeldLimit
            // characters. For 100'000 bytes, the widget holds min(100'000, EditHeldLimit).
            EXPECT_TRUE(SameBytes(field == &edit ? edit.Text() : combo.Text(), text));
            EXPECT_EQ(size_t(LineOf(*field)->text().size()), std::min(length, EditHeldLimit))
                << "the widget holds no more than it lays out quickly";
        }
}

// A long text in an edit field and in a combo box's field, and what the user does to it.
struct LongFieldTest : LongTextTest {
    TComboBox combo;
    LongFieldTest() {
        // Room for a click on either.
        edit.SetBounds(140, 154, 150, 21);
        combo.SetParent(form.get());
        combo.SetBounds(140, 177, 150, 21);
    }
    // One field under test, reached through lambdas so that the same cases run on both control
    // types. onChange points at the control's own handler, so a case can set it and clear it
    // again.
    struct Field {
        const char* what;
        std::function<std::string()> text;
        std::function<void(const std::string&)> setText;
        TNotifyEvent* onChange;
        TWinControl* control;
    };
    // The lambdas capture this, so the returned fields stay valid only while the fixture lives.
    std::vector<Field> Fields() {
        return {{"an edit field", [this] { return edit.Text(); },
                 [this](const std::string& t) { edit.SetText(t); }, &edit.OnChange, &edit},
                {"a combo box", [this] { return combo.Text(); },
                 [this](const std::string& t) { combo.SetText(t); }, &combo.OnChange, &combo}};
    }
};

// kHead is the part the widget holds, the first EditHeldLimit bytes. kRest is the part only the
// toolkit keeps. Expected texts below are written in these terms.
const std::string kText = VariedText(100'000);
const std::string kHead = kText.substr(0, EditHeldLimit), kRest = kText.substr(EditHeldLimit);
// Long texts to paste, each unlike kText at every length.
const std::string kPasted = OtherText(kText.size()),
                  kPastedPastQtsLimit = kPasted.substr(0, 40'003);

// What the user selects, copies, cuts and replaces is the text as the field carries it: a
// selection of everything the widget holds is the whole text; any other edit keeps the rest.
TEST_F(LongFieldTest, UserEditsAndTheClipboardKeysTakeTheTextAsTheFieldCarriesIt) {
    // after is the field's whole text afterwards. An empty clipboard means the keys must leave
    // untouched the "-" placed before each case.
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> keys;
        std::string after;
        std::optional<std::string> clipboard; // what the keys put on the clipboard
    };
    const std::vector<Case> cases = {
        {"typed at the start", [](QLineEdit*) { TypeText("xy"); }, "xy" + kText, {}},
        {"typed at the widget's end",
         [](QLineEdit*) {
             // End reaches only the end of what the widget holds, so the typed text lands between
             // kHead and kRest.
             Key(Qt::Key_End);
             TypeText("xy");
         },
         kHead + "xy" + kRest,
         {}},
        {"the first character deleted",
         [](QLineEdit*) { Key(Qt::Key_Delete); },
         kText.substr(1),
         {}},
        {"Delete at the widget's end",
         [](QLineEdit*) {
             // Delete at the widget's end removes nothing, because kRest is not in the widget, so
             // the text stays kText.
             Key(Qt::Key_End);
             Key(Qt::Key_Delete);
         },
         kText,
         {}},
        {"the widget's last character replaced",
         [](QLineEdit*) {
             // Shift+Left selects the last byte of kHead, and "z" replaces it while kRest stays
             // after it.
             Key(Qt::Key_End);
             Key(Qt::Key_Left, Qt::ShiftModifier);
             TypeText("z");
         },
         kHead.substr(0, EditHeldLimit - 1) + "z" + kRest,
         {}},
        {"selected from the fifth character to the widget's end, then typed",
         [](QLineEdit* e) {
             // The selection reaches the widget's end but is not everything, so only kHead from
             // the fifth byte on is replaced and kRest stays.
             e->setCursorPosition(5);
             Key(Qt::Key_End, Qt::ShiftModifier);
             TypeText("z");
         },
         kText.substr(0, 5) + "z" + kRest,
         {}},
        {"a selection inside, replaced",
         [](QLineEdit* e) {
             // setSelection(5, 10) selects 10 characters starting at 5, so the text from byte 15
             // on remains.
             e->setSelection(5, 10);
             TypeText("z");
         },
         kText.substr(0, 5) + "z" + kText.substr(15),
         {}},
        {"all selected, then typed",
         [](QLineEdit*) {
             // Select All covers everything the widget holds, which counts as the whole text, so
             // the result is just "z".
             Key(Qt::Key_A, Qt::ControlModifier);
             TypeText("z");
         },
         "z",
         {}},
        {"all selected, then deleted",
         [](QLineEdit*) {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_Backspace);
         },
         "",
         {}},
        {"all selected, given up before typing",
         [](QLineEdit*) {
             // Home drops the selection, so "z" is inserted in front of the whole text.
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_Home);
             TypeText("z");
         },
         "z" + kText,
         {}},
        {"all the widget holds deleted, but not at once",
         [](QLineEdit* e) {
             // Delete removes characters 1 to EditHeldLimit - 1, and Backspace then removes the
             // first one. The whole widget part is gone, but no single step selected it all, so
             // kRest stays.
             e->setSelection(1, int(EditHeldLimit) - 1);
             Key(Qt::Key_Delete);
             Key(Qt::Key_Backspace);
         },
         kRest,
         {}},
        {"all selected, copied",
         [](QLineEdit*) {
             // Copying a full selection puts the whole text on the clipboard, not just kHead.
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_C, Qt::ControlModifier);
         },
         kText, kText},
        {"all selected, copied by Ctrl+Insert",
         [](QLineEdit*) {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_Insert, Qt::ControlModifier);
         },
         kText, kText},
        {"a selection inside, copied",
         [](QLineEdit* e) {
             e->setSelection(5, 10);
             Key(Qt::Key_C, Qt::ControlModifier);
         },
         kText, kText.substr(5, 10)},
        {"all selected, cut",
         [](QLineEdit*) {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_X, Qt::ControlModifier);
         },
         "", kText},
        {"all selected, cut by Shift+Delete",
         [](QLineEdit*) {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_Delete, Qt::ShiftModifier);
         },
         "", kText},
        {"the widget's part from the fifth character, cut",
         [](QLineEdit* e) {
             // The cut selection ends at the widget's end, so the clipboard gets kHead from the
             // fifth byte and kRest stays in the field.
             e->setCursorPosition(5);
             Key(Qt::Key_End, Qt::ShiftModifier);
             Key(Qt::Key_X, Qt::ControlModifier);
         },
         kText.substr(0, 5) + kRest, kHead.substr(5)},
        {"a text past Qt's default limit pasted at the start",
         [](QLineEdit*) {
             // 40'003 bytes is past Qt's default limit of 32767, and the paste must still go in
             // whole.
             SetClipboard(kPastedPastQtsLimit);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         kPastedPastQtsLimit + kText, kPastedPastQtsLimit},
        {"a long text pasted at the widget's end by Shift+Insert",
         [](QLineEdit*) {
             // Shift+Insert pastes at the widget's end, which means between kHead and kRest.
             SetClipboard(kPasted);
             Key(Qt::Key_End);
             Key(Qt::Key_Insert, Qt::ShiftModifier);
         },
         kHead + kPasted + kRest, kPasted},
        {"all selected, a long text pasted",
         [](QLineEdit*) {
             SetClipboard(kPasted);
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         kPasted, kPasted},
        {"all selected, a short text pasted",
         [](QLineEdit*) {
             SetClipboard("ab");
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         "ab", "ab"},
        {"all cut, then pasted back",
         [](QLineEdit*) {
             // Cutting everything and pasting it back restores kText whole, and the clipboard
             // keeps it.
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_X, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         kText, kText},
    };
    for (const Field& f : Fields())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ": " + c.what);
            // Each case starts from kText with "-" on the clipboard, so a case that leaves the
            // clipboard alone can be checked against "-".
            f.setText(kText);
            SetClipboard("-");
            std::string seen;
            *f.onChange = [&](TObject*) { seen = f.text(); };
            // Focus and Settle come first so that the keys go to this field's line edit.
            f.control->SetFocus();
            Settle();
            QLineEdit* line = LineOf(*f.control);
            c.keys(line);
            Settle();
            EXPECT_TRUE(SameBytes(f.text(), c.after));
            if (c.after != kText) {
                EXPECT_TRUE(SameBytes(seen, c.after)) << "the change handler reads the text whole";
            }
            EXPECT_TRUE(SameBytes(Clipboard(), c.clipboard.value_or("-")));
            EXPECT_EQ(line->text().isEmpty(), c.after.empty())
                << "a field that shows nothing is empty";
            // The slack of 2 is for the case that types "xy" at the end of a full widget.
            EXPECT_LE(size_t(line->text().size()), EditHeldLimit + 2)
                << "typing adds to what the widget holds; a paste never takes it past the limit";
            *f.onChange = nullptr;
        }
}

// The context menu's Cut, Copy, Paste, Delete and Select All (known by Qt's own captions) do
// what their keys do.
TEST_F(LongFieldTest, TheContextMenuTakesTheTextAsTheFieldCarriesIt) {
    // The items are clicked in order after clipboardBefore is set, so the Delete case can check
    // that the clipboard stays "-".
    struct Case {
        const char* what;
        std::vector<const char*> items;
        std::string clipboardBefore, after, clipboard;
    };
    const std::vector<Case> cases = {
        {"all selected, copied", {"Select All", "&Copy"}, "-", kText, kText},
        {"all selected, cut", {"Select All", "Cu&t"}, "-", "", kText},
        {"all selected, deleted", {"Select All", "Delete"}, "-", "", "-"},
        {"all selected, a long text pasted", {"Select All", "&Paste"}, kPasted, kPasted, kPasted},
        {"a long text pasted at the start", {"&Paste"}, kPasted, kPasted + kText, kPasted},
    };
    for (const Field& f : Fields())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ": " + c.what);
            f.setText(kText);
            SetClipboard(c.clipboardBefore);
            f.control->SetFocus();
            Settle();
            QLineEdit* line = LineOf(*f.control);
            for (const char* item : c.items) {
                SCOPED_TRACE(item);
                // A right click, as the window system delivers it, then a click on the item.
                QWidget* window = line->window();
                // The right click is sent to the window handle at the line edit's centre, mapped
                // into window coordinates, so it takes the window system's path to the context
                // menu.
                QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                                  line->mapTo(window, line->rect().center()));
                Settle();
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << "a menu opened";
                QAction* action = nullptr;
                // An item is matched by its caption before any tab, which holds the shortcut text,
                // and is compared with QLineEdit's translation of Qt's own caption. The ampersands
                // in "&Copy" and the like are part of those captions. If more than one item
                // matches, the last one wins.
                for (QAction* a : menu->actions())
                    if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(item))
                        action = a;
                ASSERT_TRUE(action && action->isEnabled());
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                Settle();
            }
            EXPECT_TRUE(SameBytes(f.text(), c.after));
            EXPECT_TRUE(SameBytes(Clipboard(), c.clipboard));
            // No menu action, not even the long paste, takes the widget past EditHeldLimit.
            EXPECT_LE(size_t(line->text().size()), EditHeldLimit);
        }
}

// After Select All and typing "z", undo may give back "z" or the whole text, but never the
// widget's part alone. On failure the message reports the size that came back.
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
    // Both cells show the cut text, while Row(0) keeps the caption and the sub-item whole.
    EXPECT_EQ(model->index(0, 0).data().toString(), Shown(ShownText(text)));
    EXPECT_EQ(model->index(0, 1).data().toString(), Shown(ShownText(text)));
    EXPECT_TRUE(SameBytes(list.Row(0).caption, text));
    EXPECT_TRUE(SameBytes(list.Row(0).subItems.at(0), text));

    TComboBox combo;
    combo.SetParent(form.get());
    combo.AddItem(A("один"));
    combo.AddItem(text);
    auto* qcombo = static_cast<QComboBox*>(TestAccess::Widget(combo));
    // The list shows item 1 cut, while Item(1) keeps it whole.
    EXPECT_EQ(qcombo->itemText(1), Shown(ShownText(text)));
    EXPECT_TRUE(SameBytes(combo.Item(1), text));
    combo.SetItemIndex(1);
    EXPECT_TRUE(SameBytes(combo.Text(), text));
    // The user's choice: Qt puts the item as its list shows it into the field.
    combo.SetItemIndex(0);
    combo.SetFocus();
    // The Down key makes Qt copy the cut item text into the field, and combo.Text must still give
    // back the whole text.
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
    // The label gets the same width as one captioned with the already cut text.
    EXPECT_EQ(label.Width(), shownLabel.Width()) << "sized to what it shows";
    // Lines "a" between breaks of each kind, the last one wide: it shows only when every line
    // does.
    const int lineHeight = oneLine.Height(), aWidth = oneLine.Width();
    const char* const breaks[] = {"\r", "\n", "\r\n"};
    for (size_t lines : {ShownLineLimit, ShownLineLimit + 1, size_t(100'000)}) {
        SCOPED_TRACE(lines);
        std::string caption = "a";
        // For i = 1, 2, 3 the breaks are "\n", "\r\n", "\r", cycling after that. Only the last
        // line is the wide "WWWWWWWWWW", so the label grows past 5 widths of "a" only when that
        // line shows.
        for (size_t i = 1; i < lines; ++i)
            caption += breaks[i % 3] + std::string(i + 1 < lines ? "a" : "WWWWWWWWWW");
        label.SetCaption(caption);
        EXPECT_EQ(label.Caption(), caption);
        // However many lines the caption has, the label is ShownLineLimit lines high.
        EXPECT_EQ(label.Height(), int(ShownLineLimit) * lineHeight);
        if (lines == ShownLineLimit)
            EXPECT_GT(label.Width(), 5 * aWidth) << "every line shown";
        else
            EXPECT_LT(label.Width(), 5 * aWidth) << "the last line is the mark";
    }

    form->SetCaption(text);
    EXPECT_TRUE(SameBytes(form->Caption(), text));
    // The caption reads back whole, while the title bar gets the cut text.
    EXPECT_EQ(TestAccess::Widget(*form)->windowTitle(), Shown(ShownText(text)));
}

} // namespace
