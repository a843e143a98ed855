// The picture control.
#include "toolkit/image.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"

#include <QPainter>
#include <QWidget>

namespace toolkit_qt {
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override { image_->PaintPicture(); }

private:
    TImage* image_;
};
} // namespace toolkit_qt

using toolkit_qt::ImageWidget;

// --- TImage
TImage::TImage()
    : TControl(new ImageWidget(this)), canvas_(toolkit_qt::QtAccess::NewCanvas(widget_)) {
    auto* f = new InputFilter(this, nullptr, widget_);
    f->clickOnRelease = true;
    widget_->installEventFilter(f);
}
TImage::~TImage() = default;

void TImage::SetBitmap(const TBitmap& b) {
    bitmap_ = std::make_unique<TBitmap>(b);
    jpeg_.reset();
    if (AutoSize)
        TControl::SetBounds(left_, top_, b.Width(), b.Height());
    widget_->update();
}

void TImage::SetJPEG(std::unique_ptr<TJPEGImage> jpeg) {
    jpeg_ = std::move(jpeg);
    bitmap_.reset();
    decodeFailed_ = false;
    if (AutoSize && jpeg_)
        TControl::SetBounds(left_, top_, jpeg_->Width(), jpeg_->Height());
    widget_->update();
}

void TImage::Redraw() {
    if (!bitmap_)
        return;
    // An opaque picture that covers the control needs nothing behind it: redrawing it then
    // repaints no part of the window it stands on.
    const QImage& img = bitmap_->DrawableImage();
    bool opaque = img.width() >= width_ && img.height() >= height_;
    for (int y = 0; opaque && y < img.height(); ++y)
        for (int x = 0; opaque && x < img.width(); ++x)
            opaque = qAlpha(img.pixel(x, y)) == 255;
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    canvas_->Draw(0, 0, *bitmap_);
}

void TImage::PaintPicture() {
    QPainter p(widget_);
    if (jpeg_ && !toolkit_qt::QtAccess::Decoded(*jpeg_) && !decodeFailed_) {
        // A picture that cannot be decoded is reported once and the control stays blank.
        decodeFailed_ = true;
        RunGuarded([this] {
            jpeg_->Decode();
            decodeFailed_ = false;
        });
    }
    if (jpeg_ && toolkit_qt::QtAccess::Decoded(*jpeg_))
        p.drawImage(0, 0, *toolkit_qt::QtAccess::Decoded(*jpeg_));
    if (bitmap_)
        p.drawImage(0, 0, bitmap_->DrawableImage());
    p.drawImage(0, 0, toolkit_qt::QtAccess::Surface(*canvas_));
}

bool TImage::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "autosize")
        AutoSize = LayoutBool(value);
    else if (key == "picture") {
        // "path" or "path:WxH" for drawings
        std::string path = value;
        int w = width_, h = height_;
        if (auto pos = value.find(':', 2); pos != std::string::npos) {
            path = value.substr(0, pos);
            auto x = value.find('x', pos);
            w = LayoutInt(value.substr(pos + 1, x - pos - 1));
            h = LayoutInt(value.substr(x + 1));
        }
        if (path.rfind(":/", 0) != 0)
            path = ":/" + path; // a picture carried with the program
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) {
            auto j = std::make_unique<TJPEGImage>();
            j->LoadFromResource(path);
            SetJPEG(std::move(j));
        } else {
            TBitmap b;
            b.LoadFromResource(path, w, h);
            SetBitmap(b);
        }
    } else
        return false;
    return true;
}
