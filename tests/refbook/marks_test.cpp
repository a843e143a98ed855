// Checks that each marking drawing puts its rings and stripes at the end of the body that its
// row of the marking table names, so a user reading the drawing learns the same end as the
// row. The drawings show the anode at the top and the cathode at the bottom; a ring or stripe
// is a band drawn across the whole width of the body.

#include "source_fields.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <fstream>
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

} // namespace

TEST(MarkingDrawings, RingsAndStripesSitAtTheEndTheirRowNames) {
    std::ifstream in(std::string(REFBOOK_DIR) + "/marking.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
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
        const std::string nn = (picture.size() < 2 ? "0" : "") + picture;
        const Drawing d = ReadDrawing(std::string(REFBOOK_DIR) + "/fig/" + nn + ".svg");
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
