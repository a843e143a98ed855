// The two windows together: creation, showing and closing, docking, the picture window's size,
// the handlers of the reference window and its paint.
#include "ref_windows.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "support/type_keys.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"

#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>

using params::TRefTable;

namespace {
struct Windows : RefWindows {
    static bool Docked() {
        return Pictures().Left() == Main().Left() + Main().Width() - Pictures().Width() &&
               Pictures().Top() == Main().Top() + Main().Height();
    }
    static int Count(const TComboBox& box, const std::string& item) {
        int n = 0;
        for (int i = 0; i < box.ItemCount(); ++i)
            n += box.Item(i) == item;
        return n;
    }
};
} // namespace

TEST_F(Windows, CreationGivesTheStoredLayoutAndShowsBothDocked) {
    EXPECT_EQ(Main().Caption(), A("Справочник по электрорнным компонентаам"));
    EXPECT_EQ(Main().Left(), 102);
    EXPECT_EQ(Main().Top(), 118);
    EXPECT_EQ(Main().Width(), 611);
    EXPECT_EQ(Main().Height(), 213);
    EXPECT_EQ(Main().Color(), clWhite);
    EXPECT_TRUE(Main().StayOnTop());
    EXPECT_EQ(Main().Edit1->Text(), A("Д9Б"));
    EXPECT_FALSE(Main().find->Visible());
    EXPECT_EQ(Main().find->Caption(), "find");
    EXPECT_EQ(Main().imgfind->Width(), 50);
    EXPECT_EQ(Main().imgfind->Height(), 20);
    EXPECT_EQ(Main().Canvas()->Pen.Color, clWhite);
    EXPECT_EQ(Main().Canvas()->Brush.Color, clWhite);
    EXPECT_FALSE(Fig().Enabled());
    EXPECT_FALSE(Pic().Enabled());

    EXPECT_EQ(Pictures().BorderStyle(), TBorderStyle::ToolWindow);
    EXPECT_EQ(Pictures().Color(), RGB(240, 240, 240));
    EXPECT_TRUE(Pictures().StayOnTop());
    EXPECT_EQ(Pictures().ClientWidth(), 177);
    EXPECT_EQ(Pictures().ClientHeight(), 123);
    EXPECT_EQ(Fig().FrameCount(), 47);
    EXPECT_EQ(Pic().FrameCount(), 32);
    EXPECT_EQ(Fig().Width(), 25);
    EXPECT_EQ(Fig().Height(), 122);
    EXPECT_EQ(Pic().Left(), 24);
    EXPECT_EQ(Pic().Width(), 145);
    EXPECT_EQ(Pic().Height(), 129);

    EXPECT_TRUE(Main().Visible());
    EXPECT_TRUE(Pictures().Visible());
    EXPECT_TRUE(Docked());
    EXPECT_TRUE(params::ListFilled);
}

TEST_F(Windows, TheListsHoldEveryTypeOnceFilledAndThePictureNumbers) {
    TComboBox& all = *Main().allcomps;
    ASSERT_EQ(all.ItemCount(), 298);
    EXPECT_EQ(all.Item(0), A("Д9Б"));
    EXPECT_EQ(all.Item(1), A("Д9В"));
    EXPECT_EQ(all.Item(2), A("Д9Г"));
    EXPECT_EQ(all.Text(), A("Компоненты"));
    EXPECT_EQ(Count(all, A("КД208А")), 2);
    EXPECT_EQ(Count(all, A("КC508В")), 1); // Latin C
    EXPECT_EQ(Count(all, A("КС508В")), 1);
    EXPECT_EQ(Count(all, A(" 2С107А")), 1);
    EXPECT_TRUE(params::InComponentList(A("КС191М")));
    EXPECT_FALSE(params::InComponentList(A("КС191")));
    EXPECT_FALSE(params::InComponentList(" "));

    TComboBox& pics = *Main().combopic;
    ASSERT_EQ(pics.ItemCount(), 32);
    EXPECT_EQ(pics.Item(0), A("Д1"));
    EXPECT_EQ(pics.Item(9), A("Д10"));
    EXPECT_EQ(pics.Item(31), A("Д32"));
    EXPECT_EQ(pics.Text(), A("рис."));
}

TEST_F(Windows, ClosingHidesBothAndShowingAgainDocksWithoutFillingTheListsAgain) {
    Look("КС191Ж");
    const int before = searches;
    Main().Close();
    EXPECT_EQ(searches, before + 1); // the close runs the lookup once more
    EXPECT_FALSE(Main().Visible());
    EXPECT_FALSE(Pictures().Visible());

    Main().SetLeft(300); // moved while hidden
    Main().Show();
    EXPECT_TRUE(Pictures().Visible());
    EXPECT_TRUE(Docked());
    EXPECT_EQ(Main().allcomps->ItemCount(), 298);
    EXPECT_EQ(Main().combopic->ItemCount(), 32);

    Main().Close();
    Main().Show();
    EXPECT_EQ(Main().allcomps->ItemCount(), 298);
    EXPECT_EQ(Main().combopic->ItemCount(), 32);
}

TEST_F(Windows, ClosingThePictureWindowHidesItUntilTheReferenceWindowShowsAgain) {
    Pictures().Close();
    EXPECT_FALSE(Pictures().Visible());
    EXPECT_TRUE(Main().Visible());
    Main().Hide();
    Main().Show();
    EXPECT_TRUE(Pictures().Visible());
}

TEST_F(Windows, ResizingDocksThePictureWindowMovingDoesNot) {
    Settle(); // the first paint has sized the picture window
    Main().SetBounds(50, 60, 700, 300);
    EXPECT_TRUE(Docked());
    const int left = Pictures().Left(), top = Pictures().Top();
    Main().SetLeft(200);
    Main().SetTop(10);
    EXPECT_EQ(Pictures().Left(), left);
    EXPECT_EQ(Pictures().Top(), top);
    // A resize by the user docks it again.
    QWidget* w = TestAccess::Widget(Main());
    w->resize(w->width() + 40, w->height());
    Settle();
    EXPECT_EQ(Main().Width(), 740);
    EXPECT_TRUE(Docked());
}

TEST_F(Windows, PictureWindowSizeFollowsTheDrawingsShown) {
    // A table-1 row and a table-2 row: both frames beside each other.
    Look("Д9Б");
    const int f = Fig().FrameIndex(), p = Pic().FrameIndex();
    EXPECT_EQ(Fig().Left(), 0);
    EXPECT_EQ(Pic().Left(), Fig().FrameWidth(f));
    EXPECT_EQ(Pictures().Width(), Fig().FrameWidth(f) + Pic().FrameWidth(p));
    EXPECT_EQ(Pictures().Height(), std::max(Fig().FrameHeight(f), Pic().FrameHeight(p)) + 21);

    // "26" of table 1 puts frame 25 at the left and moves pic to the new width of fig.
    Look("Д814А1");
    EXPECT_EQ(Fig().FrameIndex(), 25);
    EXPECT_EQ(Fig().Left(), 0);
    EXPECT_EQ(Pic().Left(), Fig().FrameWidth(25));
    EXPECT_EQ(Pictures().Width(), Fig().FrameWidth(25) + Pic().FrameWidth(26));
}

TEST_F(Windows, AParameterRowAloneStandsRightOfTheHiddenFig) {
    // Fresh windows: fig keeps its stored 25 x 122 while hidden.
    Look("Д815А");
    EXPECT_FALSE(Fig().Visible());
    EXPECT_TRUE(Pic().Visible());
    EXPECT_EQ(Fig().Width(), 25);
    EXPECT_EQ(Pic().Left(), 25);
    EXPECT_EQ(Pictures().Width(), 25 + Pic().FrameWidth(30));
    EXPECT_EQ(Pictures().Height(), std::max(122, Pic().FrameHeight(30)) + 21);
}

TEST_F(Windows, AMarkingRowAloneMakesTheWindowAsWideAsBothStrips) {
    Look(" 2С107А"); // table 1 only
    const int f = Fig().FrameIndex();
    EXPECT_TRUE(Fig().Visible());
    EXPECT_FALSE(Pic().Visible());
    EXPECT_EQ(Pic().Left(), Fig().FrameWidth(f));
    EXPECT_EQ(Pic().Width(), 145); // still its stored size
    EXPECT_EQ(Pictures().Width(), Fig().FrameWidth(f) + 145);
    EXPECT_EQ(Pictures().Height(), std::max(Fig().FrameHeight(f), 129) + 21);
}

TEST_F(Windows, ChoosingAPictureSizesTheWindowEvenWhilePicIsHidden) {
    Look("нет такого");
    ASSERT_FALSE(Pic().Visible());
    const int picLeft = Pic().Left();
    TestAccess::UserChose(*Main().combopic, 0); // "Д1"
    EXPECT_FALSE(Pic().Visible());
    EXPECT_EQ(Pic().Left(), picLeft);
    EXPECT_EQ(Pic().FrameIndex(), 0);
    EXPECT_EQ(Pic().Width(), Pic().FrameWidth(0));
    EXPECT_EQ(Pic().Height(), Pic().FrameHeight(0));
    EXPECT_EQ(Pictures().Width(), Fig().Width() + Pic().FrameWidth(0) + 3);
    EXPECT_EQ(Pictures().Height(), std::max(Fig().Height(), Pic().FrameHeight(0)) + 15);
    EXPECT_EQ(drawn->rows.size(), 0u); // the choice runs no lookup

    // After a parameter row pic shows the chosen frame.
    Look("Д9Б");
    TestAccess::UserChose(*Main().combopic, 31);
    EXPECT_TRUE(Pic().Visible());
    EXPECT_EQ(Pic().FrameIndex(), 31);
    EXPECT_EQ(Pictures().Width(), Fig().Width() + Pic().FrameWidth(31) + 3);
}

TEST_F(Windows, TextTypedIntoThePictureChooserChangesNothing) {
    Look("Д9Б");
    const int frame = Pic().FrameIndex(), w = Pictures().Width(), h = Pictures().Height();
    const int pw = Pic().Width();
    for (const char* typed : {"5", "рис", "Д"}) {
        SCOPED_TRACE(typed);
        Main().combopic->SetText(A(typed));
        TestAccess::UserTyped(*Main().combopic);
        EXPECT_EQ(Pic().FrameIndex(), frame);
        EXPECT_EQ(Pic().Width(), pw);
        EXPECT_EQ(Pictures().Width(), w);
        EXPECT_EQ(Pictures().Height(), h);
    }
}

// Real keys: a text typed into either box is neither completed nor chosen, however like an item
// it is. In the type list each letter looks up the empty text; in the picture chooser nothing
// changes; Enter and leaving the box do nothing more in either.
TEST_F(Windows, TextTypedIntoEitherBoxIsNeitherCompletedNorChosen) {
    TestAccess::Widget(Main())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TestAccess::Widget(Main())));
    auto field = [](TComboBox& box) {
        return static_cast<QComboBox*>(TestAccess::Widget(box))->lineEdit();
    };
    struct Case {
        const char* typed;
        Qt::Key end; // Enter, or Tab to leave the box
    };
    const Case cases[] = {{"кд522", Qt::Key_Return},  {"кд522", Qt::Key_Tab},
                          {"КД522А", Qt::Key_Return}, {"Д17", Qt::Key_Return},
                          {"Д17", Qt::Key_Tab},       {"д5", Qt::Key_Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.end == Qt::Key_Tab ? " + Tab" : " + Enter"));
        for (TComboBox* box : {Main().allcomps, Main().combopic}) {
            const bool types = box == Main().allcomps;
            SCOPED_TRACE(types ? "allcomps" : "combopic");
            Look("Д814А1");
            Settle();
            const int frame = Pic().FrameIndex(), w = Pictures().Width(), h = Pictures().Height();
            box->SetFocus();
            field(*box)->selectAll();
            TypeKeys(field(*box), QString::fromUtf8(c.typed));
            Settle();
            EXPECT_EQ(box->Text(), A(c.typed));
            EXPECT_EQ(box->ItemIndex(), -1);
            EXPECT_EQ(Main().Edit1->Text(), types ? "" : A("Д814А1"));
            ASSERT_EQ(drawn->rows.size(), 2u);
            EXPECT_EQ(drawn->rows[0].line, types ? 5 : 83);

            const int before = searches;
            QTest::keyClick(field(*box), c.end);
            Settle();
            EXPECT_EQ(box->Text(), A(c.typed));
            EXPECT_EQ(box->ItemIndex(), -1);
            EXPECT_EQ(searches, before);
            EXPECT_EQ(Main().Edit1->Text(), types ? "" : A("Д814А1"));
            EXPECT_EQ(Pic().FrameIndex(), types ? 2 : frame);
            if (!types) {
                EXPECT_EQ(Pictures().Width(), w);
                EXPECT_EQ(Pictures().Height(), h);
            }
        }
    }
}

TEST_F(Windows, EveryTriggerOfTheLookupClicksFind) {
    int before = searches;
    char key = 'a';
    Main().Edit1KeyPress(Main().Edit1, key);
    EXPECT_EQ(searches, before);
    key = '\r';
    Main().Edit1KeyPress(Main().Edit1, key);
    EXPECT_EQ(searches, before + 1);

    QTest::keyClick(TestAccess::Widget(*Main().Edit1), Qt::Key_Return);
    EXPECT_EQ(searches, before + 2);

    Main().imgfind->Click();
    EXPECT_EQ(searches, before + 3);
}

TEST_F(Windows, AChoiceInTheTypeListLooksItUpTypingLooksUpTheEmptyText) {
    TComboBox& all = *Main().allcomps;
    int blank = -1;
    for (int i = 0; i < all.ItemCount(); ++i)
        if (all.Item(i) == A(" 2С107А"))
            blank = i;
    ASSERT_GE(blank, 0);
    TestAccess::UserChose(all, blank);
    EXPECT_EQ(Main().Edit1->Text(), A(" 2С107А")); // the leading blank goes into the query
    ASSERT_EQ(drawn->rows.size(), 1u);
    EXPECT_EQ(drawn->rows[0].line, 99);

    all.SetText(A("КД1"));
    TestAccess::UserTyped(all); // list closed: no item chosen
    EXPECT_EQ(Main().Edit1->Text(), "");
    ASSERT_EQ(drawn->rows.size(), 2u);
    EXPECT_EQ(drawn->rows[0].line, 5);
    EXPECT_EQ(drawn->rows[1].line, 6);
}

TEST_F(Windows, LookupsWhileBothAreHiddenSetUpThePictureWindow) {
    HideBoth();
    Look("КС191Ж"); // a stock row selected in the inventory
    EXPECT_FALSE(Main().Visible());
    EXPECT_FALSE(Pictures().Visible());
    EXPECT_EQ(Pictures().Caption(), A("КС191Ж"));
    EXPECT_TRUE(Fig().Visible());
    EXPECT_EQ(Fig().FrameIndex(), 37);
    EXPECT_TRUE(Pic().Visible());
    ASSERT_EQ(drawn->rows.size(), 2u);
    EXPECT_EQ(drawn->rows[0].columns, 4);

    Look("Д9Б"); // the next step of the take walk
    EXPECT_EQ(Pictures().Caption(), A("Д9Б"));
    EXPECT_EQ(Fig().FrameIndex(), 0);

    // A growing drawing grows the hidden window and docks the hidden picture window.
    // (The picture window's width changes after that, its left edge stays.)
    Main().Table(TRefTable::params2)[12] = "ZZ@" + std::string(70, 'x') + "@1@";
    Look("ZZ");
    EXPECT_EQ(Main().Height(), 140 + Main().Canvas()->TextHeight("A") * 11 + params::BelowLastLine +
                                   Main().FrameHeight());
    EXPECT_EQ(Pictures().Top(), Main().Top() + Main().Height());
    EXPECT_FALSE(Main().Visible());

    Main().Show(); // "Справочник"
    EXPECT_TRUE(Pictures().Visible());
    EXPECT_TRUE(Docked());
}

TEST_F(Windows, TheWindowFontMeasuresTheWrapWidths) {
    TCanvas& c = *Main().Canvas();
    ASSERT_EQ(c.TextWidth("0"), 6); // Liberation Sans at 11 pixels
    EXPECT_EQ(c.TextHeight("A"), 12);
    struct Case {
        int width, chars;
    };
    for (const Case& k : {Case{35, 6}, Case{45, 8}, Case{27, 4}}) {
        params::WrapLineCount = 0;
        params::WrapToWidth(std::string(20, '0'), k.width);
        EXPECT_EQ(params::WrapLines[1].size(), size_t(k.chars)) << k.width;
    }
    params::WrapLineCount = 0;
    params::WrapToWidth(std::string(50, '0'), 0);
    EXPECT_EQ(params::WrapLineCount, 1);
}

TEST_F(Windows, DrawingGrowsTheWindowPastTheExactEdgeOnly) {
    TCanvas& c = *Main().Canvas();
    const std::string text = "0000000000"; // 60 pixels
    const int w = c.TextWidth(text), h = c.TextHeight("A");
    auto draw = [&](int x, int y, int lines) {
        params::WrapLineCount = 0;
        for (int i = 0; i < lines; ++i)
            params::WrapToWidth(text, 0);
        params::DrawWrappedLines(x, y);
    };
    draw(611 - 10 - w, 40, 1);
    EXPECT_EQ(Main().Width(), 611);
    draw(611 - 10 - w + 1, 40, 1);
    EXPECT_EQ(Main().Width(), 612);
    EXPECT_TRUE(Docked()); // a growth docks at once
    // The third line ends exactly the margin above the bottom of the client area, then one
    // pixel lower.
    const int bottom = 213 - Main().FrameHeight() - params::BelowLastLine;
    draw(20, bottom - 4 * h, 3);
    EXPECT_EQ(Main().Height(), 213);
    draw(20, bottom - 4 * h + 1, 3);
    EXPECT_EQ(Main().Height(), 214);
    EXPECT_TRUE(Docked());
    draw(0, 0, 1); // never narrows nor lowers
    EXPECT_EQ(Main().Width(), 612);
    EXPECT_EQ(Main().Height(), 214);

    // The widest line counts, wherever it stands.
    params::WrapLineCount = 0;
    params::WrapToWidth(std::string(20, '0'), 0);
    params::WrapToWidth("", 0);
    params::DrawWrappedLines(605, 40);
    EXPECT_EQ(Main().Width(), 605 + 2 * w + 10);
}

// Shrunk by the user in either direction or both, the window grows at a lookup until every line
// it draws lies wholly inside the client area Qt shows.
TEST_F(Windows, AfterTheGrowthEveryDrawnLineLiesInsideTheClientArea) {
    TCanvas& c = *Main().Canvas();
    const int h = c.TextHeight("A");
    QWidget* w = TestAccess::Widget(Main());
    struct Shrunk {
        int width, height; // of the client area
    };
    for (Shrunk shrunk : {Shrunk{603, 90}, Shrunk{200, 186}, Shrunk{200, 90}}) {
        for (const char* query : {"Д9Б", "КС191Ж", "КС191М", "КЦ422Г"}) {
            SCOPED_TRACE(::testing::Message()
                         << query << " in " << shrunk.width << " x " << shrunk.height);
            Main().Edit1->SetText(A(query));
            w->resize(shrunk.width, shrunk.height);
            Settle();
            Look(query);
            Settle();
            // It grew where it was shrunk below what the drawing needs.
            EXPECT_TRUE(shrunk.width == 603 || w->width() > shrunk.width);
            EXPECT_TRUE(shrunk.height == 186 || w->height() > shrunk.height);
            ASSERT_FALSE(drawn->cells.empty());
            for (const TDrawnCell& cell : drawn->cells)
                for (size_t k = 1; k <= cell.lines.size(); ++k) {
                    const int top = cell.y + h * int(k);
                    const int right = cell.x + c.TextWidth(cell.lines[k - 1]);
                    EXPECT_LE(right, w->width()) << cell.lines[k - 1];
                    EXPECT_LE(top + h + params::BelowLastLine, w->height()) << cell.lines[k - 1];
                }
        }
    }
}

// Swallows the resize reports of a widget while it lives.
class ResizeReportsLost : public QObject {
public:
    explicit ResizeReportsLost(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~ResizeReportsLost() override { w_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Resize; }

private:
    QWidget* w_;
};

// The window is smaller than the toolkit last heard, as after a growth the window manager
// refused without a word (it does while the user drags a corner): the next paint or lookup
// takes the size the window has and grows it to hold the drawing.
TEST_F(Windows, TheNextPaintOrLookupGrowsAWindowSmallerThanLastHeard) {
    QWidget* w = TestAccess::Widget(Main());
    for (const char* next : {"paint", "lookup"}) {
        SCOPED_TRACE(next);
        Main().Edit1->SetText(A("КС191Ж"));
        Look("КС191Ж");
        Settle();
        {
            ResizeReportsLost lost(w);
            w->resize(250, 60);
            Settle();
        }
        ASSERT_GT(Main().ClientWidth(), 250) << "the toolkit has not heard of the change";
        if (std::string(next) == "paint")
            w->repaint();
        else
            Look("КС191Ж");
        Settle();
        EXPECT_GT(w->width(), 250);
        EXPECT_GT(w->height(), 60);
        EXPECT_EQ(Main().ClientWidth(), w->width());
        EXPECT_EQ(Main().ClientHeight(), w->height());
    }
}

TEST_F(Windows, EachSearchClearsTheWholeWidthFromY25Down) {
    TCanvas& c = *Main().Canvas();
    c.Brush.Color = clBlack;
    c.FillRect({0, 0, Main().ClientWidth(), Main().ClientHeight()});
    Look("нет такого");
    const QImage& s = TestAccess::Surface(c);
    for (int x : {0, 300, Main().ClientWidth() - 1}) {
        EXPECT_EQ(qGray(s.pixel(x, 24)), 0) << x;
        EXPECT_EQ(qGray(s.pixel(x, 25)), 255) << x;
        EXPECT_EQ(qGray(s.pixel(x, Main().ClientHeight() - 1)), 255) << x;
    }
}

TEST_F(Windows, TheFirstLineIsDrawnOneLineHeightBelowTheGivenY) {
    Look("нет такого"); // clears everything below y = 25 but the message
    TCanvas& c = *Main().Canvas();
    const int h = c.TextHeight("A");
    params::WrapLineCount = 0;
    params::WrapToWidth("00000", 100);
    params::DrawWrappedLines(450, 110);
    auto inked = [&](int top, int bottom) {
        const QImage& s = TestAccess::Surface(c);
        for (int y = top; y < bottom; ++y)
            for (int x = 450; x < 450 + c.TextWidth("00000"); ++x)
                if (qGray(s.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(110, 110 + h));
    EXPECT_TRUE(inked(110 + h, 110 + 2 * h));
    EXPECT_FALSE(inked(110 + 2 * h, 110 + 3 * h));
}

TEST_F(Windows, EveryPaintLooksUpAgainWithoutPaintingForEver) {
    TCanvas& c = *Main().Canvas();
    Settle();
    const int settled = searches;
    EXPECT_GE(settled, 1); // the first paint drew the start text
    EXPECT_EQ(drawn->rows.size(), 2u);
    Settle();
    EXPECT_EQ(searches, settled);

    Main().Update(); // one paint, one lookup
    EXPECT_EQ(searches, settled + 1);
    Settle();
    EXPECT_EQ(searches, settled + 1);

    // A lookup from a handler marks the window for one more paint, which looks up again.
    Main().imgfind->Click();
    Settle();
    EXPECT_EQ(searches, settled + 3);

    // A paint that grows the window leads to a further paint, and then the paints stop.
    Main().Table(TRefTable::params2)[12] = "ZZ@" + std::string(70, 'x') + "@1@";
    Main().Edit1->SetText("ZZ");
    Main().Update();
    EXPECT_EQ(Main().Height(),
              140 + c.TextHeight("A") * 11 + params::BelowLastLine + Main().FrameHeight());
    Settle();
    const int afterGrowth = searches;
    EXPECT_LE(afterGrowth, settled + 3 + 3);
    Settle();
    EXPECT_EQ(searches, afterGrowth);
}

// Qt paints the window behind the edit box at each letter and each blink of the caret; those
// paints are the edit box's own and look nothing up.
TEST_F(Windows, TypingAndTheBlinkingCaretInTheEditRunNoLookupEnterDoes) {
    QWidget* edit = TestAccess::Widget(*Main().Edit1);
    TestAccess::Widget(Main())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TestAccess::Widget(Main())));
    Main().Edit1->SetFocus();
    Main().Edit1->SetText("");
    Settle();
    const int before = searches;
    const auto rows = drawn->rows.size();

    TypeKeys(edit, QString::fromUtf8("Д815А"));
    Settle();
    EXPECT_EQ(Main().Edit1->Text(), A("Д815А"));
    EXPECT_EQ(searches, before) << "typed letters";
    QTest::qWait(2000); // the caret blinks a few times
    EXPECT_EQ(searches, before) << "the blinking caret";
    EXPECT_EQ(drawn->rows.size(), rows);
    EXPECT_EQ(Pictures().Caption(), A("Д9Б"));

    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_GE(searches, before + 1);
    ASSERT_EQ(drawn->rows.size(), 1u);
    EXPECT_EQ(drawn->rows[0].line, 17);
    EXPECT_EQ(Pictures().Caption(), A("Д815А"));
}

// The main window's show hides both windows before the reference window has ever painted. The
// first "Справочник" must still dock the picture window by the size the drawing of the start
// text gives it, as every later showing does.
TEST_F(Windows, TheFirstShowingIsDockedAsEveryLaterOne) {
    HideBoth();
    TButton getparams; // the main window's "Справочник"
    getparams.OnClick = [](TObject*) { Main().Show(); };
    struct Place {
        int left, top, width, height;
        bool operator==(const Place&) const = default;
    };
    auto showing = [&](const char* which) {
        SCOPED_TRACE(which);
        QTest::mouseClick(TestAccess::Widget(getparams), Qt::LeftButton, Qt::NoModifier,
                          TestAccess::Widget(getparams)->rect().center());
        Settle(); // the paints that follow the showing, each one a lookup
        EXPECT_TRUE(Main().Visible());
        EXPECT_TRUE(Pictures().Visible());
        EXPECT_EQ(Pictures().Left() + Pictures().Width(), Main().Left() + Main().Width());
        EXPECT_EQ(Pictures().Top(), Main().Top() + Main().Height());
        return Place{Pictures().Left(), Pictures().Top(), Pictures().Width(), Pictures().Height()};
    };
    const Place first = showing("first");
    EXPECT_EQ(Pictures().Caption(), A("Д9Б")); // the start text was drawn
    Main().Close();
    const Place second = showing("second");
    EXPECT_TRUE(first == second);
}
