// Buttons, labels (captions and drawing surfaces) and bevels.
#include "toolkit/buttons_labels.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/dialogs.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"
#include "toolkit/shown_text.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {
// Captions break lines at CR, at LF, and at CR LF as one break; the programs' texts end lines
// with CR. Each line is cut for showing, and so is the count of lines. The next CR and the next
// LF are each looked for once per break found: a caption of megabytes is crossed at memory speed.
QStringList CaptionLines(std::string_view caption) {
    auto next = [&caption](char c, size_t from) {
        const void* p = std::memchr(caption.data() + from, c, caption.size() - from);
        return p ? size_t(static_cast<const char*>(p) - caption.data()) : caption.size();
    };
    QStringList lines;
    size_t begin = 0, cr = next('\r', 0), lf = next('\n', 0);
    while (true) {
        const size_t end = std::min(cr, lf);
        if (size_t(lines.size()) == ShownLineLimit - 1 && end != caption.size()) {
            lines << ToQt(std::string_view(&MessageCutMark, 1));
            return lines;
        }
        lines << ToQt(ShownText(caption.substr(begin, end - begin)));
        if (end == caption.size())
            return lines;
        begin = end + (caption.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (cr < begin)
            cr = next('\r', begin);
        if (lf < begin)
            lf = next('\n', begin);
    }
}

class LabelWidget : public QWidget {
public:
    explicit LabelWidget(TLabel* label) : label_(label) {}
    // Split and cut once per caption, not at every paint.
    void SetCaption(const std::string& caption) { lines_ = CaptionLines(caption); }
    const QStringList& Lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!label_->Transparent())
            p.fillRect(rect(), ToQColor(label_->Color()));
        p.setPen(ToQColor(label_->FontColor()));
        int y = 0, h = fontMetrics().height();
        for (const QString& line : lines_) {
            p.drawText(QRect(0, y, width() + 1000, h), Qt::AlignLeft | Qt::AlignTop, line);
            y += h;
        }
        p.drawImage(0, 0, toolkit_qt::QtAccess::Surface(*label_->Canvas()));
    }

private:
    TLabel* label_;
    QStringList lines_{QString()};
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
    const QStringList& lines = static_cast<LabelWidget*>(widget_)->Lines();
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    TControl::SetBounds(left_, top_, w, fm.height() * int(lines.size()));
}

void TLabel::SetCaption(const std::string& c) {
    caption_ = c;
    static_cast<LabelWidget*>(widget_)->SetCaption(c);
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
