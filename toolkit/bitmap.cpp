#include "toolkit/bitmap.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"
#include "toolkit/text_file.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {}
TBitmap::~TBitmap() = default;
TBitmap::TBitmap(const TBitmap& o)
    : Transparent(o.Transparent), TransparentColor(o.TransparentColor),
      image_(std::make_unique<QImage>(*o.image_)) {}
TBitmap& TBitmap::operator=(const TBitmap& o) {
    *image_ = *o.image_;
    Transparent = o.Transparent;
    TransparentColor = o.TransparentColor;
    return *this;
}

void TBitmap::LoadFromFile(const std::string& name) {
    // The shared reader: a folder or a named pipe is refused at once, never waited on.
    const std::string file = ReadFileBytes(name);
    const QByteArray bytes = QByteArray::fromRawData(file.data(), qsizetype(file.size()));
    // Only Windows bitmaps: the file must start with "BM" and decode as one.
    QImage img;
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' || !img.loadFromData(bytes, "BMP"))
        throw EInvalidGraphic("Bitmap image is not valid");
    *image_ = img.convertToFormat(QImage::Format_ARGB32);
}

void TBitmap::LoadFromResource(const std::string& path, int width, int height) {
    QString p = QString::fromStdString(path);
    QImage img;
    if (p.endsWith(QStringLiteral(".svg"))) {
        QSvgRenderer r(p);
        if (!r.isValid())
            throw EInvalidGraphic("Bitmap image is not valid");
        img = QImage(width, height, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter painter(&img);
        r.render(&painter);
    } else if (!img.load(p)) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    *image_ = img.convertToFormat(QImage::Format_ARGB32);
}

int TBitmap::Width() const {
    return image_->width();
}
int TBitmap::Height() const {
    return image_->height();
}
bool TBitmap::Empty() const {
    return image_->isNull();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return clBlack;
    return FromQColor(image_->pixelColor(x, y));
}

const QImage& TBitmap::Image() const {
    return *image_;
}

QImage TBitmap::DrawableImage() const {
    if (!Transparent)
        return *image_;
    QImage out = image_->convertToFormat(QImage::Format_ARGB32);
    QRgb key = ToQColor(TransparentColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return out;
}
