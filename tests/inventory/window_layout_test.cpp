// Heights and places of the page control, the row under it and both lists per tab, from the
// window's outer size, with tab changes made by real presses on the tab strip.
#include "main_window_fixture.h"
#include "support/settle.h"
#include "support/test_access.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include <ostream>

namespace {
enum Page { Search = 0, Changing = 1, Options = 2, Bin = 3, Help = 4, About = 5 };
enum class How { Mouse, Keyboard, Program };

const char* PageName(int p) {
    static const char* const names[] = {"search", "changing", "options", "bin", "help", "about"};
    return names[p];
}
const char* HowName(How h) {
    return h == How::Mouse ? "mouse" : h == How::Keyboard ? "keys" : "code";
}

// What the layout handlers set, as one value to compare.
struct Places {
    int page, rowTop, listTop, listHeight;
    bool operator==(const Places&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Places& p) {
    return os << "{page " << p.page << ", row " << p.rowTop << ", list " << p.listTop << " / "
              << p.listHeight << "}";
}
// The places a change of tab ends in at H = 688: bin 294 (row 314, list 344 / 294), help 608,
// compact 153; "binLeft" once the bin was left, "binCompact" the bin after help hid last.
const Places start{153, 160, 192, 446}, bin{294, 314, 344, 294}, binLeft{153, 158, 188, 450};
const Places help{608, 160, 192, 446}, binCompact{153, 314, 344, 294};

struct LayoutTest : MainWindowTest {
    QTabBar* TabBar() {
        auto* bar = TestAccess::Widget(*base().pagecontrol)->findChild<QTabBar*>();
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    // A real left press on the middle of a tab of the strip.
    void PressTab(int page) {
        QTabBar* bar = TabBar();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
        Settle();
    }
    // Moves to a tab as the user or the program would.
    void GoTo(int page, How how) {
        if (how == How::Mouse) {
            PressTab(page);
            return;
        }
        if (how == How::Program) {
            base().pagecontrol->SetActivePageIndex(page);
            return;
        }
        // Arrow keys on the focused strip move one tab at a time.
        while (base().pagecontrol->ActivePageIndex() != page) {
            const bool left = page < base().pagecontrol->ActivePageIndex();
            QTest::keyClick(TabBar(), left ? Qt::Key_Left : Qt::Key_Right);
            Settle();
        }
    }
    // A real mouse movement over a point of a widget.
    static void MoveOver(QWidget* w, QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        Settle();
    }
    Places Now() {
        Tbase& b = base();
        // The three controls of the row always move together.
        EXPECT_EQ(b.ComboBox->Top(), b.resetparams->Top());
        EXPECT_EQ(b.getparams->Top(), b.resetparams->Top());
        return {b.pagecontrol->Height(), b.resetparams->Top(), b.list->Top(), b.list->Height()};
    }
    void StartWithHeight(int h) {
        WriteCategories();
        Start();
        Settle();
        base().SetHeight(h);
    }
};
} // namespace

TEST_F(LayoutTest, StartKeepsTheStoredPlacesAndSpringsToTheLeastWidth) {
    WriteCategories();
    Start();
    Settle();
    EXPECT_EQ(base().Height(), 688);
    EXPECT_EQ(base().Width(), 607);
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), Search);
    EXPECT_EQ(Now(), (Places{153, 160, 192, 446}));
    EXPECT_EQ(base().res->Top(), 160);
    EXPECT_EQ(base().pagecontrol->Width(), 577);
    EXPECT_EQ(base().StatusBar->Width(), 607);
    EXPECT_EQ(base().list->Width(), 582);
}

// Into the bin, on to help and back to the search tab, all by presses on the strip.
TEST_F(LayoutTest, BinHelpAndBackFollowTheWindowHeight) {
    struct Case {
        int h;
        Places bin;
        int binList; // the bin list's height inside its page
        int help;
        Places back;
    };
    const Case cases[] = {
        {688, {294, 314, 344, 294}, 192, 608, {153, 158, 188, 450}},
        {689, {294, 314, 344, 295}, 192, 609, {153, 158, 188, 451}},
        {300, {100, 120, 150, 100}, 0, 220, {153, 158, 188, 62}},
        {100, {0, 20, 50, 0}, 0, 20, {153, 158, 188, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        StartWithHeight(c.h);
        PressTab(Bin);
        EXPECT_EQ(Now(), c.bin);
        EXPECT_EQ(base().listtofind->Height(), c.binList);
        EXPECT_EQ(base().listtofind->Top(), 72);
        PressTab(Help);
        EXPECT_EQ(base().pagecontrol->Height(), c.help);
        PressTab(Search);
        EXPECT_EQ(Now(), c.back);
        // "Сброс" is never moved: once the bin was left it stands 2 pixels below the row.
        EXPECT_EQ(base().res->Top(), 160);
        EXPECT_EQ(base().res->Left(), 88);
        // The status bar keeps to the bottom edge.
        EXPECT_EQ(base().StatusBar->Top() + base().StatusBar->Height(), base().ClientHeight());
        Application->ReleaseForms();
    }
}

TEST_F(LayoutTest, EveryChangeOfTabEndsWithTheHeightsOfItsKind) {
    struct Case {
        int from, to;
        How how;
        Places end;
        int afterPress; // the page control after a further press on the strip
    };
    const Case cases[] = {
        {Search, Bin, How::Mouse, bin, 294},
        {Options, Bin, How::Mouse, bin, 294},
        {Help, Bin, How::Mouse, bin, 294},
        {Bin, Help, How::Mouse, {608, 158, 188, 450}, 608},
        {Search, Help, How::Mouse, help, 608},
        {About, Help, How::Mouse, help, 608},
        {Bin, Search, How::Mouse, binLeft, 153},
        {Bin, Changing, How::Mouse, binLeft, 153},
        {Bin, About, How::Mouse, binLeft, 153},
        {Help, About, How::Mouse, start, 153},
        {Help, Search, How::Mouse, start, 153},
        {Search, Options, How::Mouse, start, 153},
        // Without a press the hide of help, which comes last, leaves the bin compact.
        {Help, Bin, How::Program, binCompact, 294},
        {Help, Bin, How::Keyboard, binCompact, 294},
        // ... and the hide of the bin leaves help compact.
        {Bin, Help, How::Program, binLeft, 608},
        {Bin, Help, How::Keyboard, binLeft, 608},
        {Bin, Options, How::Keyboard, binLeft, 153},
        {Help, About, How::Program, start, 153},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PageName(c.from)) + " -> " + PageName(c.to) + " by " +
                     HowName(c.how));
        StartWithHeight(688);
        if (c.from != Search)
            PressTab(c.from);
        GoTo(c.to, c.how);
        EXPECT_EQ(base().pagecontrol->ActivePageIndex(), c.to);
        EXPECT_EQ(Now(), c.end);
        // A press on the strip (here on the tab already shown) mends the height.
        PressTab(c.to);
        EXPECT_EQ(base().pagecontrol->Height(), c.afterPress);
        Application->ReleaseForms();
    }
}

TEST_F(LayoutTest, ThePageControlLiesOverTheControlsUnderIt) {
    StartWithHeight(688);
    QWidget* client = TestAccess::ClientWidget(base());
    QWidget* pc = TestAccess::Widget(*base().pagecontrol);
    auto onTop = [&](int x, int y) {
        QWidget* w = client->childAt(x, y);
        while (w && w != pc && w->parentWidget() != client)
            w = w->parentWidget();
        return w;
    };
    PressTab(Bin);
    // "Сброс" lies under the bin page once the page reaches below it.
    EXPECT_EQ(onTop(100, 172), pc);
    EXPECT_EQ(onTop(20, 320), TestAccess::Widget(*base().resetparams));
    PressTab(Help);
    // Only the lowest 30 pixels of the parts list stay in sight.
    EXPECT_EQ(onTop(100, 600), pc);
    EXPECT_EQ(onTop(100, 625), TestAccess::Widget(*base().list));
}

TEST_F(LayoutTest, ThePressHandlerSeesTheNewTabAndIgnoresTheButton) {
    StartWithHeight(688);
    std::vector<int> seen;
    auto handler = base().pagecontrol->OnMouseDown;
    base().pagecontrol->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x,
                                          int y) {
        seen.push_back(base().pagecontrol->ActivePageIndex());
        handler(s, b, sh, x, y);
    };
    QTabBar* bar = TabBar();
    QTest::mousePress(bar, Qt::RightButton, Qt::NoModifier, bar->tabRect(Help).center());
    Settle();
    EXPECT_EQ(base().pagecontrol->Height(), 608);
    // A press on the strip beside the tabs changes no tab but still runs the handler.
    base().pagecontrol->SetActivePageIndex(Bin);
    base().pagecontrol->SetActivePageIndex(Help);
    EXPECT_EQ(base().pagecontrol->Height(), 153);
    QTest::mousePress(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(bar->width() - 3, 5));
    Settle();
    EXPECT_EQ(base().pagecontrol->Height(), 608);
    EXPECT_EQ(seen, (std::vector<int>{Help, Help}));
}

TEST_F(LayoutTest, AMoveOverTheBinPageRestoresItsHeightWhenTooLow) {
    struct Case {
        int h;
        int after;
    };
    // 507 div 2 - 100 = 153 is not greater than 153; 508 gives 154.
    for (const Case& c : {Case{507, 153}, Case{508, 204}, Case{688, 294}}) {
        SCOPED_TRACE(c.h);
        StartWithHeight(c.h);
        PressTab(Help);
        GoTo(Bin, How::Program);
        ASSERT_EQ(base().pagecontrol->Height(), 153);
        // Over a control of the page the sheet sees no movement.
        MoveOver(
            static_cast<QAbstractScrollArea*>(TestAccess::Widget(*base().listtofind))->viewport(),
            QPoint(20, 20));
        EXPECT_EQ(base().pagecontrol->Height(), 153);
        MoveOver(TestAccess::Widget(*base().bin), QPoint(540, 40));
        EXPECT_EQ(base().pagecontrol->Height(), c.after);
        // Only the page control moves.
        EXPECT_EQ(base().list->Top(), c.h / 2);
        Application->ReleaseForms();
    }
}

TEST_F(LayoutTest, TheWindowNeverGetsNarrowerThanThePageControlAllows) {
    struct Case {
        int asked, width;
    };
    for (const Case& c : {Case{400, 607}, Case{606, 607}, Case{607, 607}, Case{800, 800}}) {
        SCOPED_TRACE(c.asked);
        StartWithHeight(688);
        base().SetWidth(c.asked);
        EXPECT_EQ(base().Width(), c.width);
        EXPECT_EQ(base().list->Width(), c.width - 25);
        EXPECT_EQ(base().StatusBar->Width(), c.width);
        EXPECT_EQ(base().pagecontrol->Width(), 577);
        Application->ReleaseForms();
    }
    // The user dragging the frame: the same spring back.
    StartWithHeight(688);
    TestAccess::Widget(base())->resize(450, base().ClientHeight());
    Settle();
    EXPECT_EQ(base().Width(), 607);
    EXPECT_EQ(base().list->Width(), 582);
}

TEST_F(LayoutTest, AResizeMovesOnlyWhatTheResizeHandlerSets) {
    StartWithHeight(688);
    PressTab(Bin);
    base().SetHeight(800);
    // The page control and the row keep their bin places; the list keeps its top.
    EXPECT_EQ(Now(), (Places{294, 314, 344, 406}));
    PressTab(Bin);
    EXPECT_EQ(base().pagecontrol->Height(), 350);
}

TEST_F(LayoutTest, LeavingTheBinEndsATakeWalkWithoutTakingAnything) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10), Record(1, "10К", 3)});
    Start();
    Settle();
    PressTab(Bin);
    Tbase& b = base();
    b.ComboBox->SetItemIndex(1);
    b.binname->SetText(A("4,7К"));
    b.binkolvo->SetValue(2);
    b.binadd->Click();
    b.findlist->Click();
    b.removecomp->Click();
    Settle();
    if (!b.take->Visible()) {
        // Without a walk to start, stand the window in take mode as a walk does.
        b.resetparams->Hide();
        b.ComboBox->Hide();
        b.takecomp->Show();
        b.take->Show();
        b.output->Show();
        BatchMode = true;
    }
    PressTab(Search);
    EXPECT_FALSE(b.takecomp->Visible());
    EXPECT_FALSE(b.take->Visible());
    EXPECT_FALSE(b.output->Visible());
    EXPECT_TRUE(b.resetparams->Visible());
    EXPECT_TRUE(b.ComboBox->Visible());
    EXPECT_FALSE(BatchMode);
    EXPECT_EQ(PartQuantity[1], 10);
    EXPECT_EQ(PartQuantity[2], 3);
    EXPECT_EQ(Now(), (Places{153, 158, 188, 450}));
    EXPECT_TRUE(Messages().empty());
}

namespace {
struct KeyboardTest : LayoutTest {
    void StartActive() {
        StartWithHeight(688);
        QWidget* window = TestAccess::Widget(base());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The control of that name ("strip": the tab strip) takes the focus.
    void FocusOn(const std::string& name) {
        if (name == "strip")
            TabBar()->setFocus(Qt::OtherFocusReason);
        else
            dynamic_cast<TWinControl*>(base().FindComponent(name))->SetFocus();
        Settle();
        ASSERT_EQ(FocusedName({name}), name);
    }
    // Which of `names` holds the focus (a spin edit's or a combo box's field counts as its own).
    std::string FocusedName(const std::vector<std::string>& names) {
        QWidget* f = QApplication::focusWidget();
        if (f && f == TabBar())
            return "strip";
        for (const std::string& n : names) {
            auto* c = dynamic_cast<TControl*>(base().FindComponent(n));
            QWidget* w = c ? TestAccess::Widget(*c) : nullptr;
            if (f && w && (f == w || w->isAncestorOf(f)))
                return n;
        }
        return f ? f->metaObject()->className() : "nothing";
    }
    // A real key press with its release where the focus is, as the window system delivers it.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, key, mods);
        Settle();
    }
};
} // namespace

// Every keyboard change of tab, from controls of every kind: the handlers and the heights of a
// change without a press on the page control (H = 688). Handlers: "+bin" the bin sheet's show,
// "-bin" its hide, and so on; "press" the page control's mouse-down.
TEST_F(KeyboardTest, KeysChangeTheTabFromAnyControlAsAChangeWithoutAPress) {
    using Log = std::vector<std::string>;
    struct Case {
        QKeyCombination keys;
        const char* focus;
        int from, to;
        Log handlers;
        Places end;
    };
    const auto ctrlShift = Qt::CTRL | Qt::SHIFT;
    const Case cases[] = {
        // "Справка" to "Корзина": the hide of help comes last and leaves the page compact.
        {ctrlShift | Qt::Key_Backtab, "list", Help, Bin, {"+bin", "-help"}, binCompact},
        {Qt::CTRL | Qt::Key_PageUp, "TreeView", Help, Bin, {"+bin", "-help"}, binCompact},
        {QKeyCombination(Qt::Key_Left), "strip", Help, Bin, {"+bin", "-help"}, binCompact},
        // "Корзина" to "Справка": the hide of the bin comes last.
        {Qt::CTRL | Qt::Key_Tab, "listtofind", Bin, Help, {"+help", "-bin"}, binLeft},
        {Qt::CTRL | Qt::Key_PageDown, "ComboBox", Bin, Help, {"+help", "-bin"}, binLeft},
        {QKeyCombination(Qt::Key_Right), "strip", Bin, Help, {"+help", "-bin"}, binLeft},
        // Leaving either for another tab, or coming to either from another tab.
        {Qt::CTRL | Qt::Key_PageUp, "binname", Bin, Options, {"-bin"}, binLeft},
        {Qt::CTRL | Qt::Key_Tab, "text", Help, About, {"-help"}, start},
        {Qt::CTRL | Qt::Key_PageDown, "timedelay", Options, Bin, {"+bin"}, bin},
        {ctrlShift | Qt::Key_Backtab, "Memo2", About, Help, {"+help"}, help},
        {Qt::CTRL | Qt::Key_Tab, "kolvo", Changing, Options, {}, start},
        {Qt::CTRL | Qt::Key_PageUp, "remove", Changing, Search, {"+search"}, start},
        {Qt::CTRL | Qt::Key_PageDown, "tomove", Changing, Options, {}, start},
        // Round from the last tab to the first and back; some window systems give Shift+Tab as Tab.
        {Qt::CTRL | Qt::Key_Tab, "resetparams", About, Search, {"+search"}, start},
        {ctrlShift | Qt::Key_Backtab, "findname", Search, About, {}, start},
        {ctrlShift | Qt::Key_Tab, "sname", Search, About, {}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.keys).toString().toStdString() + " in " + c.focus + ", " +
                     PageName(c.from) + " -> " + PageName(c.to));
        StartActive();
        if (c.from != Search)
            PressTab(c.from);
        FocusOn(c.focus);
        Log handlers;
        Tbase& b = base();
        auto log = [&](TNotifyEvent& event, const char* what) {
            event = [&handlers, what, inner = event](TObject* s) {
                handlers.push_back(what);
                if (inner)
                    inner(s);
            };
        };
        log(b.search->OnShow, "+search");
        log(b.bin->OnShow, "+bin");
        log(b.bin->OnHide, "-bin");
        log(b.help->OnShow, "+help");
        log(b.help->OnHide, "-help");
        auto press = b.pagecontrol->OnMouseDown;
        b.pagecontrol->OnMouseDown = [&](TObject* s, TMouseButton m, TShiftState sh, int x, int y) {
            handlers.push_back("press");
            press(s, m, sh, x, y);
        };
        Key(c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(b.pagecontrol->ActivePageIndex(), c.to);
        EXPECT_EQ(TabBar()->currentIndex(), c.to);
        EXPECT_EQ(handlers, c.handlers);
        EXPECT_EQ(Now(), c.end);
        Application->ReleaseForms();
    }
}

// The strip is a stop of the Tab key: from it Tab leads into the page shown, through the page in
// its own order, then along the row under the page control and the parts list back to the strip.
TEST_F(KeyboardTest, TabLeadsFromTheStripThroughThePageShown) {
    const std::vector<std::string> row = {"resetparams", "res", "ComboBox", "getparams", "list"};
    struct Case {
        int page;
        std::vector<std::string> stops; // after the strip, before the row
    };
    const Case cases[] = {
        {Search, {"findname", "findit", "sname", "skolvo", "sdesc", "exactsearch"}},
        {Changing, {"name", "description", "add", "kolvo", "remove", "movecomp", "tomove"}},
        {Bin,
         {"findlist", "exactfind", "binname", "binkolvo", "bindesc", "binadd", "resetlist",
          "listtofind", "removecomp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PageName(c.page));
        StartActive();
        // The window opens with the focus on the strip.
        EXPECT_EQ(FocusedName({}), "strip");
        if (c.page != Search)
            PressTab(c.page);
        FocusOn("strip");
        std::vector<std::string> expected = c.stops, names = c.stops;
        expected.insert(expected.end(), row.begin(), row.end());
        expected.push_back("strip");
        names.insert(names.end(), row.begin(), row.end());
        std::vector<std::string> seen;
        for (size_t i = 0; i < expected.size(); ++i) {
            Key(Qt::Key_Tab);
            seen.push_back(FocusedName(names));
        }
        EXPECT_EQ(seen, expected);
        // Shift+Tab goes the same way back: from the strip to the list, from the page to the strip.
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedName(names), "list");
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedName(names), "strip");
        Application->ReleaseForms();
    }
}
