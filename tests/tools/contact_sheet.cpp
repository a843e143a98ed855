// Renders every frame of the two reference picture strips into one PNG, each frame at its own
// size with its strip and number underneath, so the drawings can be reviewed at a glance.
// "shown" tints the part of each frame the picture window may cut off under its two sizing
// rules, so the sheet shows the frames as the window shows them.
//
// usage: contact_sheet <refbook resource dir> <output.png> [scale] [fig|pic|both] [shown]
// (run with QT_QPA_PLATFORM=offscreen on a machine without a display)

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Strip {
    const char* folder;
    int frames;
    // The most the picture window's frame takes off the right and the bottom of a drawing of
    // the strip: the lookup's sizing takes 6 pixels off the right of the drawing on the right,
    // the picture chooser's 3 off the right and 6 off the bottom of the taller drawing.
    int cutRight, cutBottom;
};

constexpr Strip kStrips[] = {{"fig", 47, 0, 6}, {"pic", 32, 6, 6}};
constexpr int kCellGap = 10; // pixels between cells
constexpr int kLabel = 16;   // room for the caption under a frame
constexpr int kSheetWidth = 1800;

struct Frame {
    QString name;
    QSvgRenderer* svg;
    QSize size;
    const Strip* strip;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr,
                     "usage: %s <refbook resource dir> <output.png> [scale] [fig|pic|both] "
                     "[shown]\n",
                     argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Frames are tiny; by default draw them twice as large.
    const int kScale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    const QString only =
        argc > 4 && QString(argv[4]) != "both" ? QString::fromLocal8Bit(argv[4]) : QString();
    const bool shown = argc > 5 && QString(argv[5]) == "shown";

    std::vector<Frame> frames;
    std::vector<std::unique_ptr<QSvgRenderer>> keep;
    bool ok = true;
    for (const Strip& strip : kStrips) {
        if (!only.isEmpty() && only != strip.folder)
            continue;
        for (int k = 1; k <= strip.frames; ++k) {
            const QString file =
                QString("%1/%2/%3.svg").arg(dir, strip.folder).arg(k, 2, 10, QChar('0'));
            auto r = std::make_unique<QSvgRenderer>(file);
            if (!r->isValid()) {
                std::fprintf(stderr, "cannot render %s\n", qPrintable(file));
                ok = false;
                continue;
            }
            frames.push_back(
                {QString("%1 %2").arg(strip.folder).arg(k), r.get(), r->defaultSize(), &strip});
            keep.push_back(std::move(r));
        }
    }

    // Lay the cells out in rows that wrap at the sheet width.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kCellGap, y = kCellGap, rowHeight = 0;
    for (const Frame& f : frames) {
        const int w = std::max(f.size.width() * kScale, 60);
        const int h = f.size.height() * kScale + kLabel;
        if (x + w + kCellGap > kSheetWidth) {
            x = kCellGap;
            y += rowHeight + kCellGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kCellGap;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight + kCellGap;

    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    p.setFont(QFont("Liberation Sans", 9));
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const QRect box(places[i].x, places[i].y, f.size.width() * kScale,
                        f.size.height() * kScale);
        f.svg->render(&p, box);
        if (shown) {
            const QColor cut(255, 0, 0, 70);
            const int right = f.strip->cutRight * kScale, bottom = f.strip->cutBottom * kScale;
            p.fillRect(QRect(box.right() + 1 - right, box.top(), right, box.height()), cut);
            p.fillRect(QRect(box.left(), box.bottom() + 1 - bottom, box.width() - right, bottom),
                       cut);
        }
        p.setPen(Qt::red);
        p.drawRect(box.adjusted(-1, -1, 0, 0));
        p.setPen(Qt::black);
        p.drawText(QRect(box.left(), box.bottom() + 2, std::max(box.width(), 60), kLabel),
                   Qt::AlignLeft | Qt::AlignTop,
                   QString("%1 (%2x%3)").arg(f.name).arg(f.size.width()).arg(f.size.height()));
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return ok ? 0 : 1;
}
