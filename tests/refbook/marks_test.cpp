// Checks that each marking drawing shows what its row of the marking table names, so a user
// reading the drawing learns the same as from the row: rings and stripes at the end of the body
// the row names, and the signs «+» and «~» at the pins, each reading as that sign at the size
// the window shows it. The drawings show the anode at the top and the cathode at the bottom; a
// ring or stripe is a band drawn across the whole width of the body.

#include "source_fields.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef REFBOOK_DIR
#error "REFBOOK_DIR must name the folder holding marking.txt and fig/"
#endif

namespace {

constexpr size_t kFirstDataLine = 5;
constexpr size_t kFirstZener = 83; // from here on column 3 is the cathode and column 4 the anode

struct Span {
    double top = 0, bottom = 0;
    double Middle() const { return (top + bottom) / 2; }
};

struct Drawing {
    bool ok = false;
    Span body;
    std::vector<Span> bands;
};

// The body is the rounded rectangle; the bands are the square-cornered ones as wide as it.
Drawing ReadDrawing(const std::string& path) {
    Drawing d;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return d;
    struct Rect {
        QString x, width, rx;
        Span span;
    };
    std::vector<Rect> rects;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
            continue;
        const auto a = xml.attributes();
        const double y = a.value("y").toDouble(), h = a.value("height").toDouble();
        rects.push_back({a.value("x").toString(),
                         a.value("width").toString(),
                         a.value("rx").toString(),
                         {y, y + h}});
    }
    if (xml.hasError())
        return d;
    const Rect* body = nullptr;
    for (const Rect& r : rects)
        if (!r.rx.isEmpty() && r.rx.toDouble() > 0) {
            body = &r;
            break;
        }
    if (!body)
        return d;
    d.ok = true;
    d.body = body->span;
    for (const Rect& r : rects)
        if (&r != body && r.rx.toDouble() == 0 && r.x == body->x && r.width == body->width)
            d.bands.push_back(r.span);
    return d;
}

bool NamesABand(const std::string& text) {
    return text.find("кольц") != std::string::npos || text.find("полос") != std::string::npos;
}

std::vector<std::string> MarkingLines() {
    std::ifstream in(std::string(REFBOOK_DIR) + "/marking.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

std::string FramePath(const std::string& strip, const std::string& number) {
    return std::string(REFBOOK_DIR) + "/" + strip + "/" + (number.size() < 2 ? "0" : "") + number +
           ".svg";
}

// The signs a text names in «»: "знаки «+» и «~» на корпусе" names "+" and "~".
std::set<std::string> NamedSigns(const std::string& text) {
    static const std::string open = "«", close = "»";
    std::set<std::string> signs;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos)
            break;
        signs.insert(text.substr(at + open.size(), end - at - open.size()));
    }
    return signs;
}

// A drawing rendered at its own size, as the picture window shows it.
struct Rendered {
    QSvgRenderer svg;
    QImage image;
    explicit Rendered(const QByteArray& source) : svg(source) {
        image = QImage(svg.defaultSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        svg.render(&p, QRectF(QPointF(0, 0), svg.defaultSize()));
    }
    static QByteArray File(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The element reads as a tilde: its ink spans at least three rows, and the ink of the left third
// of its width lies at least a pixel higher than that of its right third (a wave, where a minus
// is a flat bar).
bool ReadsAsTilde(const Rendered& r, const char* id) {
    if (!r.svg.elementExists(id))
        return false;
    const QRect box =
        r.svg.boundsOnElement(id).toAlignedRect().adjusted(0, -1, 0, 1).intersected(r.image.rect());
    auto ink = [&](int x, int y) { return 255 - qGray(r.image.pixel(x, y)); };
    int top = box.bottom() + 1, bottom = box.top() - 1, left = box.right() + 1,
        right = box.left() - 1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (ink(x, y) >= 96) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < left)
        return false;
    // The ink-weighted mean row of the columns from x0 to x1.
    auto meanRow = [&](int x0, int x1) {
        double weight = 0, rows = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = box.top(); y <= box.bottom(); ++y) {
                weight += ink(x, y);
                rows += ink(x, y) * y;
            }
        return rows / weight;
    };
    const int third = std::max(1, (right - left + 1) / 3);
    return bottom - top + 1 >= 3 &&
           meanRow(left, left + third - 1) + 1 <= meanRow(right - third + 1, right);
}

// The text of the element with the given id, or empty.
std::string ElementText(const std::string& path, const char* id) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.attributes().value("id") == QLatin1String(id))
            return xml.readElementText().toStdString();
    return {};
}

} // namespace

TEST(MarkingDrawings, RingsAndStripesSitAtTheEndTheirRowNames) {
    const std::vector<std::string> lines = MarkingLines();
    ASSERT_GT(lines.size(), kFirstZener);

    int checked = 0;
    for (size_t i = kFirstDataLine; i < lines.size(); ++i) {
        const auto f = SourceFields(lines[i]);
        if (f.size() < 4)
            continue;
        // The marks stand in the columns between the body colour and the picture number (one
        // line leaves its empty column out). A marking may run on from one column into the
        // next; the column it starts in says the end.
        std::string marks;
        size_t column = 0;
        for (size_t k = 2; k + 1 < f.size(); ++k) {
            if (f[k] == "-")
                continue;
            if (column == 0)
                column = k + 1;
            marks += f[k] + " ";
        }
        if (column == 0 || !NamesABand(marks))
            continue;
        const bool zener = i >= kFirstZener;
        const bool atAnode = (column == 3) != zener;

        SCOPED_TRACE("marking line " + std::to_string(i) + ": " + lines[i]);
        const std::string& picture = f.back();
        const Drawing d = ReadDrawing(FramePath("fig", picture));
        ASSERT_TRUE(d.ok) << "fig " << picture << " has no body to read";
        ASSERT_FALSE(d.bands.empty()) << "fig " << picture << " draws no ring or stripe";
        for (const Span& band : d.bands) {
            if (atAnode) {
                EXPECT_LT(band.Middle(), d.body.Middle())
                    << "fig " << picture << ": a band lies on the cathode half";
            } else {
                EXPECT_GT(band.Middle(), d.body.Middle())
                    << "fig " << picture << ": a band lies on the anode half";
            }
        }
        ++checked;
    }
    // The rows that name rings and stripes: a scan that found none would check nothing.
    EXPECT_GT(checked, 0);
}

// The glyph "~" of the window's drawing font at 8 pixels is a flat bar: the wave must be drawn.
TEST(MarkingDrawings, TheSignsAtThePinsReadAsTheSignsTheRowNames) {
    const Rendered glyph(R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12"
        viewBox="0 0 12 12"><text id="sign" x="6" y="9" font-family="Liberation Sans"
        font-size="8" text-anchor="middle" font-weight="bold">~</text></svg>)");
    EXPECT_FALSE(ReadsAsTilde(glyph, "sign")) << "the check would take the glyph for a tilde";

    const std::vector<std::string> lines = MarkingLines();
    std::set<std::string> frames;
    for (size_t i = kFirstDataLine; i < lines.size(); ++i) {
        const auto f = SourceFields(lines[i]);
        if (f.size() < 4)
            continue;
        std::set<std::string> signs;
        for (size_t k = 1; k + 1 < f.size(); ++k)
            signs.merge(NamedSigns(f[k]));
        if (signs.empty())
            continue;
        SCOPED_TRACE("marking line " + std::to_string(i) + ": " + lines[i]);
        EXPECT_EQ(signs, (std::set<std::string>{"+", "~"}));
        const std::string path = FramePath("fig", f.back());
        const Rendered r(Rendered::File(path));
        ASSERT_TRUE(r.svg.isValid()) << path;
        EXPECT_EQ(ElementText(path, "plus"), "+");
        EXPECT_EQ(ElementText(path, "minus"), "−");
        EXPECT_FALSE(ReadsAsTilde(r, "minus")) << "the check would take a minus for a tilde";
        for (const char* tilde : {"tilde1", "tilde2"})
            EXPECT_TRUE(ReadsAsTilde(r, tilde)) << path << ": " << tilde;
        frames.insert(f.back());
    }
    // КЦ405, КЦ407 and КЦ422 name their signs.
    EXPECT_EQ(frames, (std::set<std::string>{"25", "46", "47"}));
}

// Wherever a drawing of either strip marks a pin "~", the mark reads as a tilde, not as a glyph
// that reads as a minus.
TEST(MarkingDrawings, EveryTildeOfBothStripsIsDrawnAsAWave) {
    int tildes = 0;
    for (const auto& [strip, count] : {std::pair{"fig", 47}, std::pair{"pic", 32}})
        for (int k = 1; k <= count; ++k) {
            const std::string path = FramePath(strip, std::to_string(k));
            SCOPED_TRACE(path);
            const QByteArray source = Rendered::File(path);
            EXPECT_FALSE(source.contains(">~</text>")) << "a tilde written as a glyph";
            const Rendered r(source);
            for (const char* tilde : {"tilde1", "tilde2"})
                if (r.svg.elementExists(tilde)) {
                    EXPECT_TRUE(ReadsAsTilde(r, tilde)) << tilde;
                    ++tildes;
                }
        }
    // Two on each of the three bridges in each strip.
    EXPECT_EQ(tildes, 12);
}
