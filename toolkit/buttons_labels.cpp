// Buttons, labels (captions and drawing surfaces) and bevels.
#include "toolkit/buttons_labels.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {
// Captions break lines at CR, and at CR LF as one break; the programs' texts end lines with CR.
QStringList CaptionLines(const std::string& caption) {
    QString t = ToQt(caption);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QChar('\n'), QChar('\r'));
    return t.split(QChar('\r'));
}

class LabelWidget : public QWidget {
public:
    explicit LabelWidget(TLabel* label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!label_->Transparent())
            p.fillRect(rect(), ToQColor(label_->Color()));
        p.setPen(ToQColor(label_->FontColor()));
        int y = 0, h = fontMetrics().height();
        for (const QString& line : CaptionLines(label_->Caption())) {
            p.drawText(QRect(0, y, width() + 1000, h), Qt::AlignLeft | Qt::AlignTop, line);
            y += h;
        }
        p.drawImage(0, 0, toolkit_qt::QtAccess::Surface(*label_->Canvas()));
    }

private:
    TLabel* label_;
};
} // namespace

// --- TButton
TButton::TButton() : TWinControl(new QPushButton()) {
    auto* b = static_cast<QPushButton*>(widget_);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (OnClick)
            RunGuarded([this] { OnClick(this); });
    });
    WatchInput(b);
}

void TButton::SetCaption(const std::string& c) {
    caption_ = c;
    static_cast<QPushButton*>(widget_)->setText(ToQt(c).replace('&', "&&"));
}

// --- TLabel
TLabel::TLabel()
    : TControl(new LabelWidget(this)), canvas_(toolkit_qt::QtAccess::NewCanvas(widget_)) {
    auto* f = new InputFilter(this, nullptr, widget_);
    f->clickOnRelease = true;
    widget_->installEventFilter(f);
}
TLabel::~TLabel() = default;

void TLabel::Fit() {
    if (!autoSize_)
        return;
    QFontMetrics fm(widget_->font());
    int w = 0;
    QStringList lines = CaptionLines(caption_);
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    TControl::SetBounds(left_, top_, w, fm.height() * int(lines.size()));
}

void TLabel::SetCaption(const std::string& c) {
    caption_ = c;
    Fit();
    widget_->update();
}

void TLabel::SetAutoSize(bool a) {
    autoSize_ = a;
    Fit();
}

void TLabel::SetTransparent(bool t) {
    transparent_ = t;
    widget_->update();
}

void TLabel::SetFontColor(TColor c) {
    fontColor_ = c;
    widget_->update();
}

void TLabel::SetColor(TColor c) {
    color_ = c;
    widget_->update();
}

bool TLabel::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "autosize")
        SetAutoSize(LayoutBool(value));
    else if (key == "transparent")
        SetTransparent(LayoutBool(value));
    else if (key == "fontcolor")
        SetFontColor(LayoutColor(value));
    else
        return false;
    return true;
}

// --- TBevel
TBevel::TBevel() : TControl(new QFrame()) {
    auto* f = static_cast<QFrame*>(widget_);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TBevel::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    auto* f = static_cast<QFrame*>(widget_);
    if (key == "style")
        f->setFrameShadow(value == "raised" ? QFrame::Raised : QFrame::Sunken);
    else if (key == "shape")
        f->setFrameShape(value == "frame" ? QFrame::Panel : QFrame::Box);
    else
        return false;
    return true;
}
