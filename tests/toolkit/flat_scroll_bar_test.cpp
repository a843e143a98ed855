// A list's flat scroll bars keep both arrow buttons, with their arrows drawn, clear of the thumb
// at either end of its travel.
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/comctrls.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// What QScrollBar itself hands its style when it paints.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return opt;
}

// Some pixel in `r` stands out from the button face at its corner: an arrow is drawn there.
bool HasGlyph(const QImage& bar, const QRect& r) {
    const int face = qGray(bar.pixel(r.topLeft()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::abs(qGray(bar.pixel(x, y)) - face) > 64)
                return true;
    return false;
}

// Start and end of a rectangle along the bar.
std::pair<int, int> Span(const QRect& r, Qt::Orientation o) {
    return o == Qt::Vertical ? std::pair{r.top(), r.bottom()} : std::pair{r.left(), r.right()};
}
} // namespace

TEST(FlatScrollBars, TheThumbTravelsBetweenTheArrowsAtBothEnds) {
    TListView list;
    list.SetColumns({{"A", 400}, {"B", 400}});
    std::vector<TListRow> rows(300);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {-1, std::to_string(i), {"x"}};
    list.ReplaceRows(std::move(rows));
    list.SetBounds(0, 0, 300, 200);
    list.SetFlatScrollBars(true);
    list.Flush();
    TestAccess::Widget(list)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TestAccess::Widget(list)));
    Application->ProcessMessages();

    auto* area = static_cast<QAbstractScrollArea*>(TestAccess::Widget(list));
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        const Qt::Orientation o = bar->orientation();
        SCOPED_TRACE(o == Qt::Vertical ? "vertical" : "horizontal");
        ASSERT_TRUE(bar->isVisible());
        ASSERT_GT(bar->maximum(), bar->minimum());
        QRect sliderAt[2];
        for (int end : {0, 1}) {
            SCOPED_TRACE(end ? "at the maximum" : "at the minimum");
            bar->setValue(end ? bar->maximum() : bar->minimum());
            const QStyleOptionSlider opt = OptionOf(*bar);
            auto rect = [&](QStyle::SubControl sc) {
                return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar);
            };
            const QRect sub = rect(QStyle::SC_ScrollBarSubLine);
            const QRect add = rect(QStyle::SC_ScrollBarAddLine);
            const QRect slider = rect(QStyle::SC_ScrollBarSlider);
            EXPECT_FALSE(sub.isEmpty());
            EXPECT_FALSE(add.isEmpty());
            EXPECT_FALSE(slider.isEmpty());
            EXPECT_FALSE(slider.intersects(sub))
                << "slider " << Span(slider, o).first << ".." << Span(slider, o).second;
            EXPECT_FALSE(slider.intersects(add))
                << "slider " << Span(slider, o).first << ".." << Span(slider, o).second;
            // Arrow, thumb, arrow in this order along the bar, all inside it.
            EXPECT_LT(Span(sub, o).second, Span(slider, o).first);
            EXPECT_LT(Span(slider, o).second, Span(add, o).first);
            EXPECT_TRUE(bar->rect().contains(sub) && bar->rect().contains(add));
            const QImage painted = bar->grab().toImage();
            EXPECT_TRUE(HasGlyph(painted, sub));
            EXPECT_TRUE(HasGlyph(painted, add));
            sliderAt[end] = slider;
        }
        EXPECT_LT(Span(sliderAt[0], o).first, Span(sliderAt[1], o).first); // the thumb moved
    }
}
