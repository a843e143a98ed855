// When a window's paint handler runs, how its title shows when empty, and how the list and the
// page control show their contents.
#include "sample_form.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/comctrls.h"
#include "toolkit/encoding.h"
#include "toolkit/forms.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
class PaintedForm : public TForm {
public:
    PaintedForm() : TForm("paint") {
        OnPaint = [this](TObject*) { ++paints; };
    }
    int paints = 0;
};

struct Paint : ::testing::Test {
    void SetUp() override {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TestAccess::Widget(*form)));
        Settle();
        ASSERT_GE(form->paints, 1); // the window's first appearance
        form->paints = 0;
    }
    // Paints of the handler for what `act` does, once the event loop has run.
    template <class F> int PaintsFor(F act) {
        Settle();
        form->paints = 0;
        act();
        Settle();
        return form->paints;
    }
    std::unique_ptr<PaintedForm> form = std::make_unique<PaintedForm>();
    TEdit* edit = form->Find<TEdit>("edit");
    TListView* rows = form->Find<TListView>("rows");
};
} // namespace

TEST_F(Paint, AChildThatRepaintsItselfRunsNoPaintHandler) {
    // Qt paints the window behind a child that is not opaque (as the edit box is).
    EXPECT_EQ(PaintsFor([&] { TestAccess::Widget(*edit)->update(); }), 0);
    EXPECT_EQ(PaintsFor([&] { TestAccess::Widget(*rows)->update(); }), 0);
    EXPECT_EQ(PaintsFor([&] { TestAccess::Widget(*edit)->repaint(); }), 0);
}

TEST_F(Paint, TypingIntoAnEditAndItsBlinkingCaretRunNoPaintHandler) {
    TestAccess::Widget(*form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TestAccess::Widget(*form)));
    edit->SetFocus();
    EXPECT_EQ(PaintsFor([&] {
                  QTest::keyClicks(TestAccess::Widget(*edit), "abc");
                  QTest::qWait(1500); // the caret blinks
              }),
              0);
    EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(Paint, TheWindowsOwnSurfaceRunsItOnceForEachNeed) {
    EXPECT_EQ(PaintsFor([&] { form->Invalidate(); }), 1);
    EXPECT_EQ(PaintsFor([&] {
                  form->Update(); // at once, inside the call
                  EXPECT_EQ(form->paints, 1);
              }),
              1);
    EXPECT_EQ(PaintsFor([&] { form->Repaint(); }), 1);
    EXPECT_EQ(PaintsFor([&] { form->SetColor(clWhite); }), 1);
    // Drawing on the canvas from code, outside the paint.
    EXPECT_EQ(PaintsFor([&] { form->Canvas()->TextOut(150, 170, "x"); }), 1);
    // A hidden child uncovers the window's surface.
    EXPECT_EQ(PaintsFor([&] { edit->Hide(); }), 1);
    EXPECT_GE(PaintsFor([&] { form->SetHeight(form->Height() + 20); }), 1);
    EXPECT_EQ(PaintsFor([] {}), 0);
}

TEST_F(Paint, AWindowCoveredByItsChildrenStillPaintsWhenInvalidatedFromCode) {
    rows->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
    edit->Hide();
    EXPECT_EQ(PaintsFor([&] { TestAccess::Widget(*rows)->update(); }), 0);
    EXPECT_EQ(PaintsFor([&] { form->Invalidate(); }), 1);
    EXPECT_EQ(PaintsFor([&] { form->Canvas()->TextOut(10, 10, "x"); }), 1);
}

TEST_F(Paint, AChildRepaintShowsWhatTheHandlerDrewBefore) {
    form->Canvas()->Brush.Color = clBlack;
    form->Canvas()->FillRect({0, 0, form->ClientWidth(), form->ClientHeight()});
    Settle();
    TestAccess::Widget(*edit)->update();
    Settle();
    QImage shot = TestAccess::Widget(*form)->grab().toImage();
    EXPECT_EQ(qGray(shot.pixel(200, 170)), 0); // beside the edit box: the drawing stays
}

TEST(EmptyCaption, ShowsEmptyAndNotTheProgramsName) {
    // Qt gives the window system the program's name for an empty title; a lone blank shows
    // nothing.
    PaintedForm form;
    EXPECT_EQ(form.Caption(), "");
    QString shown = TestAccess::Widget(form)->windowTitle();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.trimmed().isEmpty());
    form.SetCaption(A("Д9Б"));
    EXPECT_EQ(TestAccess::Widget(form)->windowTitle(), QString::fromUtf8("Д9Б"));
    form.SetCaption("");
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(TestAccess::Widget(form)->windowTitle(), shown);
}

TEST_F(Paint, TheListHighlightsTheSelectedRowsFirstCellOnly) {
    for (const char* name : {"one", "two"})
        rows->Add(TListRow{-1, "", {name, "1"}});
    rows->SetItemIndex(0);
    rows->Flush();
    Settle();
    auto* view = static_cast<QAbstractItemView*>(TestAccess::Widget(*rows));
    QImage shot = view->viewport()->grab().toImage();
    auto at = [&](int row, int col) {
        QRect r = view->visualRect(view->model()->index(row, col));
        return QColor(shot.pixel(r.right() - 2, r.center().y())); // right of any text
    };
    const QColor base = view->palette().color(QPalette::Base);
    EXPECT_NE(at(0, 0), base); // highlighted
    EXPECT_EQ(at(0, 1), base);
    EXPECT_EQ(at(0, 2), base);
    EXPECT_EQ(at(1, 0), base);

    // A click on another cell of a row selects that row, highlighted in its first cell.
    QRect cell = view->visualRect(view->model()->index(1, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Settle();
    EXPECT_EQ(rows->ItemIndex(), 1);
    shot = view->viewport()->grab().toImage();
    EXPECT_NE(at(1, 0), base);
    EXPECT_EQ(at(1, 2), base);
    EXPECT_EQ(at(0, 0), base);
}

TEST(PageControl, EverySheetSitsInItsPlaceFromTheStart) {
    SampleForm form; // never resized since its layout was read
    auto* pages = form.Find<TPageControl>("pages");
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        QWidget* sheet = TestAccess::Widget(*form.Find<TTabSheet>(name));
        EXPECT_EQ(sheet->geometry(), QRect(4, 4, 300 - 8, 150 - 22 - 8));
    }
    QWidget* go = TestAccess::Widget(*form.Find<TButton>("go"));
    EXPECT_EQ(go->mapTo(TestAccess::Widget(*pages), QPoint(0, 0)), QPoint(4 + 8, 22 + 4 + 8));
    pages->SetBounds(0, 0, 280, 140);
    EXPECT_EQ(TestAccess::Widget(*form.Find<TTabSheet>("second"))->geometry(),
              QRect(4, 4, 280 - 8, 140 - 22 - 8));
}
