// Every line and label of every drawing lies inside what the picture window shows of it, with a
// margin, under both of its sizing rules: the lookup's, which makes the window as wide as both
// drawings so that its frame takes the right edge off the drawing on the right, and the picture
// chooser's, which takes less off the right and some off the bottom of the taller drawing.
#include "ref_windows.h"
#include "support/test_access.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

using params::TRefTable;

namespace {
// The drawings keep this much background inside every edge the window cuts, as they do at their
// left and top.
constexpr int kMargin = 4;

struct FramesShown : RefWindows {
    // Frames of each strip checked under each rule.
    std::set<int> figByLookup, picByLookup, figByChooser, picByChooser;

    // The first fault seen in each frame, by strip and frame.
    std::map<std::string, std::string> faults;

    // The strip's drawing outside what the client area shows of it, and in a margin along each
    // edge that the client area cuts, holds nothing but the drawing's white background.
    void ExpectInsideWhatIsShown(TPictureStrip& strip, const char* name, std::set<int>& checked) {
        if (!strip.Visible())
            return;
        QWidget* w = TestAccess::Widget(strip);
        QWidget* client = TestAccess::ClientWidget(Pictures());
        const QRect whole = w->rect();
        const QRect shown =
            QRect(-w->mapTo(client, QPoint(0, 0)), client->size()).intersected(whole);
        QRect inked = shown;
        if (shown.right() < whole.right())
            inked.setRight(shown.right() - kMargin);
        if (shown.bottom() < whole.bottom())
            inked.setBottom(shown.bottom() - kMargin);
        checked.insert(strip.FrameIndex());
        const std::string frame = std::string(name) + " " + std::to_string(strip.FrameIndex() + 1);
        if (faults.count(frame))
            return;
        const QImage drawing = w->grab().toImage();
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                if (!inked.contains(x, y) && (drawing.pixel(x, y) & 0xffffff) != 0xffffff) {
                    std::ostringstream fault;
                    fault << frame << ".svg (" << whole.width() << " x " << whole.height()
                          << "): ink at " << x << "," << y << ", outside the " << inked.width()
                          << " x " << inked.height() << " inside the margin of the "
                          << shown.width() << " x " << shown.height() << " shown";
                    faults[frame] = fault.str();
                    return;
                }
    }
    static void ChoosePicture(int i) { TestAccess::UserChose(*Main().combopic, i); }
    // Line i of table t drawn as a lookup that finds it draws it. (Not every line can be found:
    // the marking rows of Д814А to Д814Д are shadowed by Д814А1 and the like.)
    static void DrawRow(TRefTable t, size_t i) {
        Fig().Hide();
        Pic().Hide();
        const int n = params::SplitRow(Main().Table(t)[i]);
        params::ShowRow(t, uint16_t(std::min(n, params::FirstDataLine(t))), 10,
                        t == TRefTable::marking ? 70 : 150);
    }
};
} // namespace

TEST_F(FramesShown, EveryFrameOfBothStripsLiesInsideWhatTheWindowShows) {
    // The lookup's rule, for each row of the three tables.
    for (TRefTable t : {TRefTable::marking, TRefTable::params, TRefTable::params2})
        for (size_t i = size_t(params::FirstDataLine(t)); i < Main().Table(t).size(); ++i) {
            DrawRow(t, i);
            ExpectInsideWhatIsShown(Fig(), "fig", figByLookup);
            ExpectInsideWhatIsShown(Pic(), "pic", picByLookup);
        }

    // The chooser's rule, every picture beside every marking drawing: fig as a marking row
    // shows it, and pic right of it (hidden, fig keeps its size) as a parameter row shows it.
    const auto& marking = Main().Table(TRefTable::marking);
    std::set<int> figFrames;
    for (size_t i = size_t(params::FirstDataLine(TRefTable::marking)); i < marking.size(); ++i) {
        DrawRow(TRefTable::marking, i);
        if (!Fig().Visible() || !figFrames.insert(Fig().FrameIndex()).second)
            continue;
        for (int p = 0; p < Pic().FrameCount(); ++p) {
            ChoosePicture(p);
            ExpectInsideWhatIsShown(Fig(), "fig", figByChooser);
        }
        DrawRow(TRefTable::params, size_t(params::FirstDataLine(TRefTable::params)));
        ASSERT_TRUE(Pic().Visible());
        for (int p = 0; p < Pic().FrameCount(); ++p) {
            ChoosePicture(p);
            ExpectInsideWhatIsShown(Pic(), "pic", picByChooser);
        }
    }

    std::string all;
    for (const auto& [frame, fault] : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    // Every frame was seen under both rules.
    EXPECT_EQ(figByLookup.size(), size_t(Fig().FrameCount()));
    EXPECT_EQ(picByLookup.size(), size_t(Pic().FrameCount()));
    EXPECT_EQ(figByChooser.size(), size_t(Fig().FrameCount()));
    EXPECT_EQ(picByChooser.size(), size_t(Pic().FrameCount()));
}
