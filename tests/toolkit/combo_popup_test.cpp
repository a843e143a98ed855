// How wide a combo box's drop-down list opens: each item whole, however narrow the box.
#include "sample_form.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/forms.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// As narrow as the reference window's picture chooser.
struct ComboPopup : ::testing::Test {
    void SetUp() override {
        combo->SetBounds(8, 160, kWidth, 21);
        combo->ClearItems();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TestAccess::Widget(*form)));
    }
    void TearDown() override { box()->hidePopup(); }
    QComboBox* box() const { return static_cast<QComboBox*>(TestAccess::Widget(*combo)); }
    // Clicks the arrow as the user would.
    void Open() {
        QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(kWidth - 4, box()->height() / 2));
        Settle();
        ASSERT_TRUE(box()->view()->isVisible());
    }
    // The view's delegate elides a text wider than the row less its margins on both sides.
    void ExpectEachItemWhole() {
        QAbstractItemView* v = box()->view();
        int margins = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int i = 0; i < box()->count(); ++i) {
            QString text = box()->itemText(i);
            EXPECT_GE(v->viewport()->width(), v->fontMetrics().horizontalAdvance(text) + margins)
                << text.toStdString() << " among " << box()->count();
        }
        EXPECT_GE(v->window()->width(), kWidth);
        EXPECT_EQ(box()->geometry(), QRect(8, 160, kWidth, 21)); // the box stays as laid out
    }
    static constexpr int kWidth = 41;
    std::unique_ptr<SampleForm> form = std::make_unique<SampleForm>();
    TComboBox* combo = form->Find<TComboBox>("combo");
};
} // namespace

TEST_F(ComboPopup, ListShowsEachItemWholeWithAndWithoutScrollBar) {
    // The program's 32 pictures need a scroll bar beside the text; a few long items need none.
    std::vector<std::string> pictures;
    for (int k = 1; k <= 32; ++k)
        pictures.push_back(A("Д") + std::to_string(k));
    const std::vector<std::vector<std::string>> cases = {
        pictures, {A("Д10"), A("Д12"), A("Д32 в корпусе КД-4")}};
    for (const auto& items : cases) {
        SCOPED_TRACE(items.size());
        combo->ClearItems();
        for (const auto& s : items)
            combo->AddItem(s);
        Open();
        ExpectEachItemWhole();
        box()->hidePopup();
        Settle();
    }
}

TEST_F(ComboPopup, ListFollowsItemsChangedAfterCreation) {
    for (const char* s : {"Д1", "Д2", "Д3"})
        combo->AddItem(A(s));
    Open();
    combo->AddItem(A("Д32 в корпусе КД-4"));
    Settle();
    ExpectEachItemWhole();
    box()->hidePopup();
    Settle();

    // Fewer, shorter items: still whole, and never narrower than the box.
    combo->ClearItems();
    combo->AddItem(A("Д1"));
    Open();
    ExpectEachItemWhole();
}

TEST_F(ComboPopup, AListWiderThanTheScreenKeepsItsScrollBarOnIt) {
    TestAccess::SetScreenSize(800, 600);
    for (int k = 1; k <= 32; ++k)
        combo->AddItem(A("Д") + std::to_string(k));
    combo->AddItem(std::string(100'000, 'W'));
    Open();
    QAbstractItemView* v = box()->view();
    EXPECT_LE(v->window()->width(), 800);
    EXPECT_LE(v->width(), v->window()->width());
    ASSERT_TRUE(v->verticalScrollBar()->isVisible());
    EXPECT_LE(
        v->verticalScrollBar()->mapTo(v->window(), QPoint(v->verticalScrollBar()->width(), 0)).x(),
        v->window()->width());
    TestAccess::SetScreenSize(0, 0);
}
