// The options tab and the highlight of the input field that holds the focus.
#include "inventory/options.h"
#include "main_window_fixture.h"
#include "support/settle.h"
#include "support/test_access.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

namespace {
// The highlight colour that InputColor holds right after start, before any colour is confirmed in
// the dialog. It is also the colour a field shows when it takes the focus.
constexpr TColor kStart = RGB(245, 245, 255);

// Tab indexes as passed to SetActivePageIndex. Focus needs the field's own tab, because a widget
// on a hidden Qt page cannot take the focus.
enum Page { Search = 0, Changing = 1, Options = 2, Bin = 3 };

// Fixture that fills the stores, starts the main window and moves the focus as the user would, so
// the focus-in and focus-out colour handlers run.
struct OptionsTest : MainWindowTest {
    // The records are written before Start so that the started window reads them. The window is
    // then activated and settled, so that later SetFocus calls act on an active window and deliver
    // real focus events.
    void StartShown() {
        WriteCategories();
        WriteStock({Record(1, "4,7К", 10), Record(1, "1К", 3), Record(8, "Д9Б", 7)});
        Start();
        TestAccess::Widget(base())->activateWindow();
        Settle();
    }
    // Gives the focus the way the user's click or Tab key does, on the field's own tab.
    void Focus(TWinControl* c, int page) {
        // The page is switched and settled before SetFocus is called. The second Settle lets the
        // focus change and its colour handlers finish before the caller reads Color().
        base().pagecontrol->SetActivePageIndex(page);
        Settle();
        c->SetFocus();
        Settle();
    }
    // The twelve highlighted fields with the tab each stands on (the combo is under the tabs).
    struct Field {
        const char* name;
        TWinControl* control;
        int page;
    };
    // Built on each call, so the pointers come from whichever base() is current.
    std::vector<Field> Fields() {
        Tbase& b = base();
        return {{"binname", b.binname, Bin},
                {"binkolvo", b.binkolvo, Bin},
                {"bindesc", b.bindesc, Bin},
                {"ComboBox", b.ComboBox, Search},
                {"name", b.name, Changing},
                {"kolvo", b.kolvo, Changing},
                {"description", b.description, Changing},
                {"tomove", b.tomove, Changing},
                {"findname", b.findname, Search},
                {"findkolvo", b.findkolvo, Search},
                {"finddesc", b.finddesc, Search},
                {"test", b.test, Options}};
    }
    // Reads subitem 0 of each list row and converts it from ANSI to UTF-8, so it compares directly
    // with the UTF-8 literals in the tests.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int i = 0; i < base().list->Count(); ++i)
            out.push_back(AnsiToUtf8(base().list->Row(i).subItems.at(0)));
        return out;
    }
};
} // namespace

// Checks the stored option values, that both lists follow showgrid and flatsrb, and each option
// control's geometry and tab order.
TEST_F(OptionsTest, TheTabStartsWithItsStoredValues) {
    StartShown();
    Tbase& b = base();
    EXPECT_EQ(b.timedelay->Value(), 1000);
    EXPECT_EQ(b.delay->Interval(), 1000);
    EXPECT_TRUE(b.showgrid->Checked());
    EXPECT_FALSE(b.flatsrb->Checked());
    EXPECT_TRUE(b.usecolors->Checked());
    EXPECT_EQ(b.sortgroup->ItemIndex(), 0);
    EXPECT_EQ(AnsiToUtf8(b.test->Text()), "test");
    // The dialog starts at clBlack while the highlight starts at kStart, so the dialog's colour is
    // not the highlight until a colour is confirmed.
    EXPECT_EQ(InputColor, kStart);
    EXPECT_EQ(b.ColorDialog->Color, clBlack);
    for (TListView* l : {b.list, b.listtofind}) {
        EXPECT_TRUE(l->GridLines());
        EXPECT_FALSE(l->FlatScrollBars());
    }
    struct Place {
        TWinControl* c;
        int left, top, width, height, order;
    };
    // Each row is left, top, width, height and tab order. They are compared as one vector, so a
    // failure prints all five together.
    for (const Place& p :
         {Place{b.timedelay, 224, 8, 49, 22, 0}, Place{b.showgrid, 8, 40, 177, 17, 1},
          Place{b.sortgroup, 336, 8, 193, 113, 2}, Place{b.flatsrb, 8, 56, 177, 17, 3},
          Place{b.fcolor, 8, 88, 75, 25, 4}, Place{b.test, 96, 88, 57, 21, 5},
          Place{b.usecolors, 8, 72, 161, 17, 6}}) {
        SCOPED_TRACE(p.c->Name);
        EXPECT_EQ(
            (std::vector<int>{p.c->Left(), p.c->Top(), p.c->Width(), p.c->Height(), p.c->TabOrder}),
            (std::vector<int>{p.left, p.top, p.width, p.height, p.order}));
    }
}

TEST_F(OptionsTest, EveryFieldTakesTheHighlightWhileItHoldsTheFocus) {
    StartShown();
    Tbase& b = base();
    // The two search fields only open once their boxes are ticked.
    b.skolvo->SetChecked(true);
    b.sdesc->SetChecked(true);
    Settle();
    for (const Field& f : Fields()) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(f.control->Enabled());
        // Whatever colour it had, it shows the highlight and then the window colour.
        f.control->SetColor(clRed);
        Focus(f.control, f.page);
        EXPECT_EQ(f.control->Color(), kStart);
        f.control->SetColor(clRed);
        // The field is reddened again so that clWindow proves the focus-out handler painted it.
        // The focus leaves for timedelay on the Options tab, or for b.list on the other tabs, and
        // neither of these is among the twelve.
        Focus(f.page == Options ? static_cast<TWinControl*>(b.timedelay) : b.list, f.page);
        EXPECT_EQ(f.control->Color(), clWindow);
    }
    // Fields outside the twelve are never highlighted.
    b.timedelay->SetColor(clWindow);
    Focus(b.timedelay, Options);
    EXPECT_EQ(b.timedelay->Color(), clWindow);
    EXPECT_EQ(b.list->Color(), clWindow);
}

// findkolvo and finddesc are disabled at start, so SetFocus on them leaves the focus on findname.
// findname keeps kStart and the disabled fields stay clWindow.
TEST_F(OptionsTest, DisabledSearchFieldsGetNoFocusAndNoHighlight) {
    StartShown();
    Tbase& b = base();
    ASSERT_FALSE(b.findkolvo->Enabled());
    ASSERT_FALSE(b.finddesc->Enabled());
    Focus(b.findname, Search);
    for (TWinControl* c :
         {static_cast<TWinControl*>(b.findkolvo), static_cast<TWinControl*>(b.finddesc)}) {
        c->SetFocus();
        Settle();
        EXPECT_EQ(c->Color(), clWindow) << c->Name;
    }
    EXPECT_EQ(b.findname->Color(), kStart);
}

// The highlight switch and the colour dialog, step by step: each step is the user's action and
// the colour the next field to take the focus shows.
TEST_F(OptionsTest, TheHighlightColourFollowsTheSwitchAndTheConfirmedColour) {
    // Two confirmable colours, both distinct from kStart, clWindow and clBlack, so each expected
    // value shows which step produced it.
    const TColor pink = RGB(255, 200, 200), green = RGB(200, 255, 200);
    enum Act { Untick, Tick, Confirm, Cancel };
    // chosen is read only for Confirm. input, dialog and ticked are the expected InputColor,
    // ColorDialog->Color and usecolors state after the step.
    struct Step {
        Act act;
        TColor chosen; // for Confirm
        TColor input;  // InputColor afterwards
        TColor dialog; // the dialog's colour afterwards
        bool ticked;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Untick then Tick with nothing confirmed brings back kStart, not the dialog's black. Once
    // black is confirmed, Tick brings back black. A colour confirmed while unticked sets
    // InputColor at once, and the box stays unticked. Cancel never changes any of the three
    // values.
    const Case cases[] = {
        {"off and on again without a colour",
         {{Untick, 0, clWindow, clBlack, false}, {Tick, 0, kStart, clBlack, true}}},
        {"a confirmed colour, then off and on",
         {{Confirm, pink, pink, pink, true},
          {Untick, 0, clWindow, pink, false},
          {Tick, 0, pink, pink, true}}},
        {"a colour confirmed while off",
         {{Untick, 0, clWindow, clBlack, false},
          {Confirm, green, green, green, false},
          {Tick, 0, green, green, true},
          {Untick, 0, clWindow, green, false}}},
        {"cancel changes nothing",
         {{Cancel, 0, kStart, clBlack, true},
          {Confirm, pink, pink, pink, true},
          {Cancel, 0, pink, pink, true},
          {Untick, 0, clWindow, pink, false},
          {Cancel, 0, clWindow, pink, false}}},
        {"black confirmed counts as a colour",
         {{Confirm, clBlack, clBlack, clBlack, true},
          {Untick, 0, clWindow, clBlack, false},
          {Tick, 0, clBlack, clBlack, true}}},
    };
    // Each case starts a new window so its steps begin from the stored options, not from the
    // colours the previous case left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartShown();
        Tbase& b = base();
        // colorDialogOpenedOn may already hold entries from earlier cases, so only its growth is
        // counted.
        size_t opened = dialogs->colorDialogOpenedOn.size();
        for (const Step& s : c.steps) {
            SCOPED_TRACE(int(s.act));
            // Taken before the click, to compare with the colour the dialog was opened on.
            const TColor before = b.ColorDialog->Color;
            switch (s.act) {
            case Untick:
                b.usecolors->SetChecked(false);
                break;
            case Tick:
                b.usecolors->SetChecked(true);
                break;
            case Confirm:
                // The scripted dialog answers true with the next entry of colorChoices, which
                // counts as a confirmed colour. An answer of false is a cancel.
                dialogs->colorAnswers = {true};
                dialogs->colorChoices = {s.chosen};
                b.fcolor->Click();
                break;
            case Cancel:
                dialogs->colorAnswers = {false};
                b.fcolor->Click();
                break;
            }
            if (s.act == Confirm || s.act == Cancel) {
                // The dialog opens on the colour last confirmed in it.
                ASSERT_EQ(dialogs->colorDialogOpenedOn.size(), ++opened);
                EXPECT_EQ(dialogs->colorDialogOpenedOn.back(), before);
            }
            EXPECT_EQ(InputColor, s.input);
            EXPECT_EQ(b.ColorDialog->Color, s.dialog);
            EXPECT_EQ(b.usecolors->Checked(), s.ticked);
            // The next focus shows it; leaving gives the window colour.
            Focus(b.test, Options);
            EXPECT_EQ(b.test->Color(), s.input);
            Focus(b.timedelay, Options);
            EXPECT_EQ(b.test->Color(), clWindow);
        }
        // Releases the forms before the next case calls StartShown again.
        Application->ReleaseForms();
    }
}

// A colour change reaches a field only at its next focus-in. The field that holds the focus keeps
// kStart through a confirmed colour and through the untick.
TEST_F(OptionsTest, AFieldHoldingTheFocusKeepsItsColourUntilItLosesIt) {
    StartShown();
    Tbase& b = base();
    Focus(b.test, Options);
    ASSERT_EQ(b.test->Color(), kStart);
    dialogs->colorAnswers = {true};
    dialogs->colorChoices = {RGB(1, 2, 3)};
    b.fcolor->Click();
    EXPECT_EQ(b.test->Color(), kStart);
    // The user's own tick through the box's widget, as a click would give it.
    TestAccess::UserToggled(*b.usecolors, false);
    // InputColor switches to clWindow at once, yet the focused field is not repainted.
    EXPECT_EQ(InputColor, clWindow);
    EXPECT_EQ(b.test->Color(), kStart);
    Focus(b.timedelay, Options);
    // Leaving and re-entering applies the current InputColor, which is clWindow because the box is
    // off.
    Focus(b.test, Options);
    EXPECT_EQ(b.test->Color(), clWindow);
}

// Each step flips one box and checks both lists twice: on the wrapper's properties and on the Qt
// table view underneath.
TEST_F(OptionsTest, GridLinesAndFlatScrollBarsSwitchOnBothLists) {
    StartShown();
    Tbase& b = base();
    auto qtGrid = [](TListView* l) {
        return static_cast<QTableView*>(TestAccess::Widget(*l))->showGrid();
    };
    // A non-empty style sheet on the vertical scroll bar is what this test reads as flat scroll
    // bars.
    auto qtFlat = [](TListView* l) {
        return !static_cast<QTableView*>(TestAccess::Widget(*l))
                    ->verticalScrollBar()
                    ->styleSheet()
                    .isEmpty();
    };
    struct Step {
        TCheckBox* box;
        bool on;
        bool grid, flat;
    };
    // Each step keeps the other box's setting, for example flatsrb on while the grid is already
    // off. This shows that each box changes only its own property on both lists.
    for (const Step& s :
         {Step{b.showgrid, false, false, false}, Step{b.flatsrb, true, false, true},
          Step{b.showgrid, true, true, true}, Step{b.flatsrb, false, true, false}}) {
        SCOPED_TRACE(s.box->Name + (s.on ? " on" : " off"));
        s.box->SetChecked(s.on);
        for (TListView* l : {b.list, b.listtofind}) {
            SCOPED_TRACE(l->Name);
            EXPECT_EQ(l->GridLines(), s.grid);
            EXPECT_EQ(qtGrid(l), s.grid);
            EXPECT_EQ(l->FlatScrollBars(), s.flat);
            EXPECT_EQ(qtFlat(l), s.flat);
        }
    }
}

// Choosing a sort order does not reorder the displayed selection. Only the next resetparams
// display applies it.
TEST_F(OptionsTest, AnAutomaticSortWaitsForTheNextCategoryDisplay) {
    StartShown();
    Tbase& b = base();
    // Combo item 1 with resetparams shows the two records written with category 1, in their stored
    // order.
    b.ComboBox->SetItemIndex(1);
    b.resetparams->Click();
    const std::vector<std::string> stored = Names();
    ASSERT_EQ(stored, (std::vector<std::string>{"4,7К", "1К"}));
    b.sortgroup->SetItemIndex(2);
    Settle();
    // The order is unchanged after settling, because no display has run since the sort choice.
    EXPECT_EQ(Names(), stored);
    b.resetparams->Click();
    // Sort item 2 puts 1К ahead of 4,7К, the reverse of the stored order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"1К", "4,7К"}));
    // "не сортировать" leaves the order of the selection again.
    b.sortgroup->SetItemIndex(0);
    b.resetparams->Click();
    EXPECT_EQ(Names(), stored);
}
