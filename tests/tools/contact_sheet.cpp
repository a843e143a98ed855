// Renders every frame of the two reference picture strips into one PNG, each frame at its own
// size with its strip and number underneath, so the drawings can be reviewed at a glance.
//
// usage: contact_sheet <refbook resource dir> <output.png> [scale] [fig|pic]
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
};

constexpr Strip kStrips[] = {{"fig", 47}, {"pic", 32}};
constexpr int kCellGap = 10; // pixels between cells
constexpr int kLabel = 16;   // room for the caption under a frame
constexpr int kSheetWidth = 1800;

struct Frame {
    QString name;
    QSvgRenderer* svg;
    QSize size;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s <refbook resource dir> <output.png> [scale] [fig|pic]\n",
                     argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Frames are tiny; by default draw them twice as large.
    const int kScale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    const QString only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();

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
                {QString("%1 %2").arg(strip.folder).arg(k), r.get(), r->defaultSize()});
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
