#include "toolkit/picture_strip.h"
#include "toolkit/exceptions.h"
#include "toolkit/layout.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

struct TPictureStrip::Frame {
    std::unique_ptr<QSvgRenderer> renderer;
    int width = 0, height = 0;
};

namespace toolkit_qt {
class StripWidget : public QWidget {
public:
    explicit StripWidget(TPictureStrip* s) : strip_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { strip_->Paint(); }

private:
    TPictureStrip* strip_;
};
} // namespace toolkit_qt

using toolkit_qt::StripWidget;

TPictureStrip::TPictureStrip() : TControl(new StripWidget(this)) {}
TPictureStrip::~TPictureStrip() = default;

void TPictureStrip::LoadFrames(const std::string& folder, int count) {
    frames_.clear();
    for (int i = 1; i <= count; ++i) {
        QString path = QStringLiteral("%1/%2.svg")
                           .arg(QString::fromStdString(folder))
                           .arg(i, 2, 10, QLatin1Char('0'));
        auto f = std::make_unique<Frame>();
        f->renderer = std::make_unique<QSvgRenderer>(path);
        if (!f->renderer->isValid())
            throw EInvalidGraphic("Picture strip frame is not valid: " + path.toStdString());
        QSize s = f->renderer->defaultSize();
        f->width = s.width();
        f->height = s.height();
        frames_.push_back(std::move(f));
    }
}

int TPictureStrip::FrameWidth(int i) const {
    return frames_.at(size_t(i))->width;
}
int TPictureStrip::FrameHeight(int i) const {
    return frames_.at(size_t(i))->height;
}

void TPictureStrip::SetFrameIndex(int i) {
    frameIndex_ = i;
    widget_->update();
}

void TPictureStrip::Paint() {
    if (frameIndex_ < 0 || frameIndex_ >= FrameCount())
        return;
    QPainter p(widget_);
    const Frame& f = *frames_[size_t(frameIndex_)];
    f.renderer->render(&p, QRectF(0, 0, f.width, f.height));
}

bool TPictureStrip::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key != "frames")
        return false;
    // "folder:count"
    auto colon = value.rfind(':');
    LoadFrames(value.substr(0, colon), LayoutInt(value.substr(colon + 1)));
    return true;
}
