#include "toolkit/canvas.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/jpeg_image.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
bool g_inPaint = false;

QFont FontFor(const TFont& f) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(f.Height < 0 ? -f.Height : (f.Height > 0 ? f.Height : 11));
    return font;
}
} // namespace

TCanvas::TCanvas(QWidget* owner, std::function<void()> invalidate)
    : owner_(owner), invalidate_(std::move(invalidate)), surface_(std::make_unique<QImage>()) {}
TCanvas::~TCanvas() = default;

bool TCanvas::InPaint() {
    return g_inPaint;
}
void TCanvas::SetInPaint(bool v) {
    g_inPaint = v;
}

void TCanvas::Ensure(int w, int h) {
    w = std::max({w, surface_->width(), owner_ ? owner_->width() : 0, 1});
    h = std::max({h, surface_->height(), owner_ ? owner_->height() : 0, 1});
    if (w == surface_->width() && h == surface_->height())
        return;
    QImage grown(w, h, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!surface_->isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, *surface_);
    }
    *surface_ = std::move(grown);
}

void TCanvas::Changed() {
    if (g_inPaint)
        return;
    if (invalidate_)
        invalidate_();
    else if (owner_)
        owner_->update();
}

void TCanvas::Clear() {
    if (!surface_->isNull())
        surface_->fill(Qt::transparent);
}

const QImage& TCanvas::Surface() const {
    return *surface_;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    Ensure(0, 0);
    QPainter p(surface_.get());
    // A rectangle covers x1..x2-1 and y1..y2-1: filled with the brush, outlined in the pen colour.
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(Brush.Color));
    p.setPen(ToQColor(Pen.Color));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed();
}

void TCanvas::FillRect(const TRect& r) {
    Ensure(0, 0);
    QPainter p(surface_.get());
    p.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(Brush.Color));
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QFont font = FontFor(Font);
    QFontMetrics fm(font);
    QString t = ToQt(text);
    Ensure(x + fm.horizontalAdvance(t) + 1, y + fm.height() + 1);
    QPainter p(surface_.get());
    p.setFont(font);
    QRect box(x, y, fm.horizontalAdvance(t), fm.height());
    p.fillRect(box, ToQColor(Brush.Color));
    p.setPen(ToQColor(Font.Color));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
    Changed();
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(FontFor(Font)).horizontalAdvance(ToQt(text));
}

int TCanvas::TextHeight(const std::string& text) const {
    (void)text;
    return QFontMetrics(FontFor(Font)).height();
}

void TCanvas::DrawImage(int x, int y, const QImage& image) {
    Ensure(x + image.width(), y + image.height());
    QPainter p(surface_.get());
    p.drawImage(x, y, image);
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty())
        return;
    DrawImage(x, y, bitmap.DrawableImage());
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    if (bitmap.Empty())
        return;
    Ensure(0, 0);
    QPainter p(surface_.get());
    p.drawImage(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), bitmap.DrawableImage());
    Changed();
}

void TCanvas::Draw(int x, int y, const TJPEGImage& picture) {
    const QImage* img = toolkit_qt::QtAccess::Decoded(picture);
    if (img)
        DrawImage(x, y, *img);
}
