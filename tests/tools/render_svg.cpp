// Renders an SVG drawing to a PNG or JPEG picture of a given size.
// Usage: render_svg input.svg output.png|output.jpg width height
// The JPEG is written baseline at quality 90 on a white ground (JPEG has no transparency).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s input.svg output.png|jpg width height\n", argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool okW = false;
    bool okH = false;
    const int width = QString::fromLocal8Bit(argv[3]).toInt(&okW);
    const int height = QString::fromLocal8Bit(argv[4]).toInt(&okH);
    if (!okW || !okH || width <= 0 || height <= 0) {
        std::fprintf(stderr, "bad size %s x %s\n", argv[3], argv[4]);
        return 2;
    }

    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    const bool jpeg = output.endsWith(".jpg", Qt::CaseInsensitive) ||
                      output.endsWith(".jpeg", Qt::CaseInsensitive);
    QImage image(width, height, jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter);
    }

    const bool saved = jpeg ? image.save(output, "JPG", 90) : image.save(output, "PNG");
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
