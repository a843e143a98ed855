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
    // H = 688: bin 294 (row 314, list 344 / 294), help 608, compact 153.
    const Places start{153, 160, 192, 446}, bin{294, 314, 344, 294}, binLeft{153, 158, 188, 450};
    const Places help{608, 160, 192, 446};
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
        {Help, Bin, How::Program, {153, 314, 344, 294}, 294},
        {Help, Bin, How::Keyboard, {153, 314, 344, 294}, 294},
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
