// The keys that move through a list of rows, as the window system delivers them.
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/comctrls.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The 300 rows are far more than a 320 by 200 view shows, so Home and End must move the current
// row and also scroll it into sight; the Down case checks that an ordinary key still steps one
// row.
TEST(ListKeys, HomeAndEndGoToTheFirstAndTheLastRow) {
    TListView list;
    list.SetColumns({{"A", 100}, {"B", 100}, {"C", 100}});
    std::vector<TListRow> rows(300);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {-1, std::to_string(i), {"x", "y"}};
    list.ReplaceRows(std::move(rows));
    list.SetBounds(0, 0, 320, 200);
    list.Flush();
    QWidget* view = TestAccess::Widget(list);
    view->show();
    // Keys sent through the window system reach only an exposed window, so this waits before the
    // first key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->setFocus();
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    for (const Case& c :
         {Case{150, Qt::Key_Home, Qt::NoModifier, 0}, Case{150, Qt::Key_End, Qt::NoModifier, 299},
          Case{0, Qt::Key_End, Qt::NoModifier, 299}, Case{299, Qt::Key_Home, Qt::NoModifier, 0},
          Case{150, Qt::Key_Home, Qt::ControlModifier, 0},
          Case{150, Qt::Key_End, Qt::ControlModifier, 299},
          Case{150, Qt::Key_Down, Qt::NoModifier, 151}}) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " from " +
                     std::to_string(c.from));
        // Each case sets its own starting row, and Settle runs twice: once so the view catches up
        // before the key, and once more before the index is read.
        list.SetItemIndex(c.from);
        Settle();
        QTest::keyClick(view, c.key, c.modifiers);
        Settle();
        EXPECT_EQ(list.ItemIndex(), c.to);
        // The current row must lie inside the visible viewport. For example, End from row 150 must
        // scroll row 299 into view, not just select it.
        auto* v = static_cast<QAbstractItemView*>(view);
        EXPECT_TRUE(v->viewport()->rect().intersects(v->visualRect(v->currentIndex())))
            << "the row is in sight";
    }
}
