// The spin edits of the main window show every value they can hold whole, in their layout width.
#include "main_window_fixture.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "toolkit/numbers.h"

#include <QAbstractSpinBox>
#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <map>

namespace {
// Columns of the field's text as painted: the first and last column holding a pixel that
// differs from the field's background (its most common colour).
struct Ink {
    int left = -1, right = -1;
};
Ink PaintedText(QLineEdit* edit) {
    const QImage image = edit->grab().toImage();
    std::map<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    auto differs = [background](QRgb c) {
        return std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background)) +
                   std::abs(qBlue(c) - qBlue(background)) >
               30;
    };
    Ink ink;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (differs(image.pixel(x, y))) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}
} // namespace

TEST_F(MainWindowTest, EverySpinEditShowsTheValuesItCanHoldWhole) {
    WriteCategories();
    WriteStock({});
    Start();
    TestAccess::Widget(base())->activateWindow();
    Tbase& b = base();
    // The widest values: the range's ends; the take field's range is set by each proposal, at
    // most a record's quantity.
    const std::map<TSpinEdit*, std::vector<int>> values = {
        {b.takecomp, {0, 65535}},         {b.findkolvo, {1, 65536}},   {b.kolvo, {1, 65536}},
        {b.timedelay, {1, 15000, 99999}}, {b.binkolvo, {1, 99999999}},
    };
    EXPECT_EQ(TestAccess::Widget(b)->findChildren<QAbstractSpinBox*>().size(),
              qsizetype(values.size()))
        << "a spin edit of the window is missing here";
    b.takecomp->SetVisible(true);
    for (const auto& [spin, shown] : values) {
        QLineEdit* edit = TestAccess::Widget(*spin)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        for (int v : shown) {
            const std::string text = IntToStr(v);
            SCOPED_TRACE(spin->Name + " at " + text);
            spin->SetMaxValue(std::max(spin->MaxValue(), v));
            spin->SetValue(v);
            ASSERT_EQ(spin->Text(), text);
            Settle();
            // The text from its first to its last column, clear of both edges; also while the
            // user types in the field, with the cursor behind the text.
            const int width =
                edit->fontMetrics().tightBoundingRect(QString::fromStdString(text)).width();
            for (bool focused : {false, true}) {
                if (focused && !spin->Enabled())
                    continue;
                SCOPED_TRACE(focused ? "focused" : "not focused");
                if (focused) {
                    spin->SetFocus();
                    Settle();
                    edit->end(false); // as after typing the value
                }
                Settle();
                ASSERT_EQ(edit->hasFocus(), focused);
                const Ink ink = PaintedText(edit);
                EXPECT_GT(ink.left, 0);
                // The cursor may stand on the last column.
                EXPECT_LT(ink.right, edit->width() - (focused ? 0 : 1));
                EXPECT_GE(ink.right - ink.left + 1, width - 1);
            }
            b.ComboBox->SetFocus();
        }
    }
}
