#include "sample_form.h"
#include "support/scripted_dialogs.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/forms.h"
#include "toolkit/stdctrls.h"

#include <QTabBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct FormFixture : ::testing::Test {
    std::unique_ptr<SampleForm> form = std::make_unique<SampleForm>();
    template <class T> T* F(const char* name) { return form->Find<T>(name); }
};
} // namespace

TEST_F(FormFixture, LayoutGivesPlacesTextsAndClientSize) {
    EXPECT_EQ(form->Caption(), A("Окно"));
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_GT(form->Width(), form->ClientWidth());
    auto* go = F<TButton>("go");
    EXPECT_EQ(go->Caption(), A("Пуск"));
    EXPECT_EQ(go->Hint(), A("Подсказка"));
    EXPECT_EQ(go->Left(), 8);
    EXPECT_EQ(F<TStaticText>("text")->Caption(), A("   три  пробела "));
    EXPECT_TRUE(F<TCheckBox>("box")->Checked());
    EXPECT_EQ(F<TComboBox>("combo")->ItemCount(), 2);
    EXPECT_EQ(F<TComboBox>("combo")->Text(), A("Компоненты"));
}

TEST_F(FormFixture, ClickFromCodeRunsWhileHiddenOrDisabled) {
    auto* go = F<TButton>("go");
    int clicks = 0;
    go->OnClick = [&](TObject*) { ++clicks; };
    go->SetVisible(false);
    go->SetEnabled(false);
    go->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormFixture, ErrorsInHandlersStartedByCodeReachTheCaller) {
    auto* go = F<TButton>("go");
    go->OnClick = [](TObject*) { throw EConvertError("boom"); };
    EXPECT_THROW(go->Click(), EConvertError);
}

TEST_F(FormFixture, CheckBoxFromCodeRunsItsHandlerOnlyOnAChange) {
    auto* box = F<TCheckBox>("box");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    EXPECT_EQ(clicks, 0);
    box->SetChecked(false);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormFixture, ComboIndexFromCodeRaisesNoChange) {
    auto* combo = F<TComboBox>("combo");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), A("два"));
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(changes, 0);
    TestAccess::UserChose(*combo, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(FormFixture, SpinEditClampsFromCodeAndReadsTheMinimumForNoNumber) {
    auto* spin = F<TSpinEdit>("spin");
    spin->SetValue(70000);
    EXPECT_EQ(spin->Value(), 65536);
    spin->SetValue(0);
    EXPECT_EQ(spin->Value(), 1);
    spin->SetText("abc");
    EXPECT_EQ(spin->Value(), 1);
    spin->SetMinValue(0);
    spin->SetMaxValue(0);
    spin->SetValue(5); // an empty range brings nothing into it
    EXPECT_EQ(spin->Value(), 5);
}

TEST_F(FormFixture, TabChangeShowsNewSheetThenHidesOldThenSetsIndex) {
    auto* pages = F<TPageControl>("pages");
    std::vector<std::string> log;
    auto* first = F<TTabSheet>("first");
    auto* second = F<TTabSheet>("second");
    first->OnHide = [&](TObject*) {
        log.push_back("hide first " + std::to_string(pages->ActivePageIndex()));
    };
    second->OnShow = [&](TObject*) {
        log.push_back("show second " + std::to_string(pages->ActivePageIndex()));
    };
    form->Show();
    pages->SetActivePageIndex(1);
    EXPECT_EQ(log, (std::vector<std::string>{"show second 0", "hide first 0"}));
    EXPECT_EQ(pages->ActivePageIndex(), 1);
}

TEST_F(FormFixture, TabChangeWhoseHandlerRaisesStillEndsOnTheNewSheet) {
    auto* pages = F<TPageControl>("pages");
    auto* first = F<TTabSheet>("first");
    auto* second = F<TTabSheet>("second");
    const QTabBar* strip = TestAccess::Widget(*pages)->findChild<QTabBar*>();
    form->Show();
    for (const bool inShow : {true, false}) {
        SCOPED_TRACE(inShow ? "the new sheet's OnShow raises" : "the old sheet's OnHide raises");
        second->OnShow = nullptr;
        first->OnHide = nullptr;
        pages->SetActivePageIndex(0);
        (inShow ? second->OnShow : first->OnHide) = [](TObject*) { throw EConvertError("boom"); };
        EXPECT_THROW(pages->SetActivePageIndex(1), EConvertError);
        EXPECT_EQ(pages->ActivePageIndex(), 1);
        EXPECT_EQ(strip->currentIndex(), 1);
        EXPECT_FALSE(TestAccess::Widget(*first)->isVisible());
        EXPECT_TRUE(TestAccess::Widget(*second)->isVisible());
    }
}

TEST_F(FormFixture, ResizeHandlerRunsAtOnce) {
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->SetHeight(400);
    EXPECT_EQ(resizes, 1);
    form->SetHeight(400);
    EXPECT_EQ(resizes, 1);
}

// The layout sizes the window before any handler is bound; the handler still sees the start size
// once before the window is first seen, unless a change of size after binding showed it already.
TEST(FormStartSize, ResizeHandlerSeesTheStartSizeOnceBeforeTheFirstShow) {
    struct Case {
        const char* what;
        int heightBeforeShow; // 0: the layout's size is left alone
        int atSet, atShow;    // handler runs at the change of size and at the first show
        int height;           // the height it sees last
    };
    const Case cases[] = {{"the layout's size only", 0, 0, 1, 227},
                          {"a change of size after binding", 400, 1, 0, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleForm form;
        int runs = 0, seen = 0;
        bool seenOnScreen = false;
        form.OnResize = [&](TObject*) {
            ++runs;
            seen = form.Height();
            seenOnScreen = seenOnScreen || TestAccess::Widget(form)->isVisible();
        };
        if (c.heightBeforeShow)
            form.SetHeight(c.heightBeforeShow);
        EXPECT_EQ(runs, c.atSet);
        form.Show();
        EXPECT_EQ(runs, c.atSet + c.atShow);
        EXPECT_EQ(seen, c.height);
        EXPECT_FALSE(seenOnScreen);
        form.Hide();
        form.Show();
        EXPECT_EQ(runs, c.atSet + c.atShow);
    }
}

TEST(Application, DefaultHandlerShowsTheTextWithTheTitle) {
    ScopedScriptedDialogs dialogs;
    Application->Title = "Orvalen";
    RunGuarded([] { throw EConvertError(A("'x' is not a valid integer value")); });
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "'x' is not a valid integer value");
    EXPECT_EQ(dialogs->messages[0].caption, "Orvalen");
    Application->Title.clear();
}

// The window system has the last word on a window's size and place: a size it gives (a corner
// dragged, a growth refused) is the size, a move it reports is the place, and a change of size
// from code sends no place.
TEST(FormGeometry, SizeAndPlaceAreWhatTheWindowSystemReports) {
    SampleForm form;
    int resizes = 0;
    form.OnResize = [&](TObject*) { ++resizes; };
    form.Show();
    Settle();
    QWidget* w = TestAccess::Widget(form);
    const int left = form.Left(), top = form.Top();
    resizes = 0;

    w->resize(250, 80); // as the window manager reports a corner dragged
    Settle();
    EXPECT_EQ(form.ClientWidth(), 250);
    EXPECT_EQ(form.ClientHeight(), 80);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(form.Left(), left);
    EXPECT_EQ(form.Top(), top);

    form.SetHeight(form.Height() + 40); // a growth from code
    Settle();
    EXPECT_EQ(w->height(), 120);
    EXPECT_EQ(w->pos(), QPoint(left, top));
    EXPECT_EQ(resizes, 2);

    w->move(300, 200); // moved by the user
    Settle();
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 200);
    form.SetWidth(form.Width() + 10); // the growth keeps the place the window has
    Settle();
    EXPECT_EQ(w->pos(), QPoint(300, 200));
    form.SetLeft(40); // a new place from code goes out
    Settle();
    EXPECT_EQ(w->pos(), QPoint(40, 200));

    // Hidden and placed, it shows at that place.
    form.Hide();
    form.SetBounds(60, 70, form.Width(), form.Height());
    form.Show();
    Settle();
    EXPECT_EQ(w->pos(), QPoint(60, 70));
    EXPECT_EQ(form.Left(), 60);
}

// An error in a creation handler is shown as one from any other handler, with or without an
// application object, and the window still opens.
TEST(FormCreation, AnErrorInTheCreationHandlerIsShownAndTheWindowOpens) {
    ScopedScriptedDialogs dialogs;
    TApplication* app = Application;
    for (bool withApplication : {true, false}) {
        SCOPED_TRACE(withApplication ? "with the application object" : "without it");
        dialogs->messages.clear();
        auto* form = new SampleForm();
        bool after = false;
        form->OnCreate = [&](TObject*) {
            throw EConvertError("boom");
            after = true;
        };
        Application = withApplication ? app : nullptr;
        app->Own(form);
        Application = app;
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "boom");
        EXPECT_FALSE(after);
        app->ReleaseForms();
    }
}
