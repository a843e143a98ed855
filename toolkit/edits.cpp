// Edit fields, memos and spin edits.
#include "toolkit/edits.h"
#include "long_line_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextDocument>

#include <stdexcept>

namespace toolkit_qt {
// The layouts give spin edits widths as narrow as 49 pixels, made for a narrower font and
// narrower arrows: with the style's own arrows and margins five digits do not fit and the field
// scrolls its first digit out of sight. Narrower arrows and an edit field up to the frame give
// the text the room the layouts meant.
class SpinStyle : public QProxyStyle {
public:
    // A style of the application's kind of its own: a proxy owns its base.
    SpinStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(cc, option, sc, widget);
        if (cc != CC_SpinBox)
            return r;
        const int arrowsRight =
            QProxyStyle::subControlRect(cc, option, SC_SpinBoxUp, widget).right();
        if (sc == SC_SpinBoxUp || sc == SC_SpinBoxDown)
            r.setLeft(arrowsRight - kArrowWidth + 1);
        else if (sc == SC_SpinBoxEditField)
            r.adjust(-1, 0, arrowsRight - kArrowWidth - 1 - r.right(), 0);
        return r;
    }

private:
    static constexpr int kArrowWidth = 12;
};

class SpinWidget : public QAbstractSpinBox {
public:
    explicit SpinWidget(TSpinEdit* spin) : spin_(spin) {
        auto* style = new SpinStyle();
        style->setParent(this);
        setStyle(style);
        // The line edit keeps 2 pixels free on either side; 1 at the left is enough beside the
        // frame, none at the right beside the arrows.
        lineEdit()->setTextMargins(-1, 0, -2, 0);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { spin_->TextEditedByUser(); });
    }
    void stepBy(int steps) override { spin_->Step(steps); }
    QLineEdit* Line() const { return lineEdit(); }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractSpinBox::focusOutEvent(e);
        spin_->FocusLeft();
    }

private:
    TSpinEdit* spin_;
};
} // namespace toolkit_qt

using toolkit_qt::SpinWidget;

// --- TEdit
TEdit::TEdit() : TWinControl(new QLineEdit()) {
    auto* e = static_cast<QLineEdit*>(widget_);
    new LongLineText(e);
    auto* f = new InputFilter(this, this, e);
    f->clickOnRelease = true;
    e->installEventFilter(f);
    QObject::connect(e, &QLineEdit::textEdited, e, [this] {
        if (OnChange)
            RunGuarded([this] { OnChange(this); });
    });
    color_ = clWindow;
}

std::string TEdit::Text() const {
    return LongLineText::Of(widget_)->Text();
}

void TEdit::SetText(const std::string& t) {
    LongLineText::Of(widget_)->SetText(t);
}

void TEdit::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
}

void TEdit::SetReadOnly(bool r) {
    static_cast<QLineEdit*>(widget_)->setReadOnly(r);
}

bool TEdit::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "readonly")
        SetReadOnly(LayoutBool(value));
    else if (key == "fontsize") {
        QFont f = widget_->font();
        f.setPixelSize(LayoutInt(value));
        widget_->setFont(f);
    } else
        return false;
    return true;
}

// --- TMemo
namespace {
QPlainTextEdit* Editor(QWidget* w) {
    return static_cast<QPlainTextEdit*>(w);
}
} // namespace

TMemo::TMemo() : TWinControl(new QPlainTextEdit()) {
    auto* m = Editor(widget_);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves the focus on, as the platform's memo does; none of ours asks for tab characters.
    m->setTabChangesFocus(true);
    m->installEventFilter(new InputFilter(this, this, m));
    color_ = clWindow;
}

// An empty document holds no line; any other holds one per block.
int TMemo::LineCount() const {
    const QTextDocument* d = Editor(widget_)->document();
    return d->isEmpty() ? 0 : d->blockCount();
}

std::string TMemo::Line(int i) const {
    if (i < 0 || i >= LineCount())
        throw std::out_of_range("TMemo::Line");
    return FromQt(Editor(widget_)->document()->findBlockByNumber(i).text());
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> out;
    const QTextDocument* d = Editor(widget_)->document();
    if (d->isEmpty())
        return out;
    out.reserve(size_t(d->blockCount()));
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        out.push_back(FromQt(b.text()));
    return out;
}

void TMemo::AddLine(const std::string& line) {
    AddLines({line});
}

void TMemo::AddLines(const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    // Lines added from code leave the view where it was: a page filled line by line from the
    // top shows its start.
    QStringList ql;
    ql.reserve(qsizetype(lines.size()));
    for (const auto& l : lines)
        ql << ToQt(l);
    auto* m = Editor(widget_);
    const int scrolled = m->verticalScrollBar()->value();
    m->appendPlainText(ql.join(QChar('\n')));
    m->verticalScrollBar()->setValue(scrolled);
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    QStringList ql;
    ql.reserve(qsizetype(lines.size()));
    for (const auto& l : lines)
        ql << ToQt(l);
    Editor(widget_)->setPlainText(ql.join(QChar('\n')));
}

void TMemo::Clear() {
    Editor(widget_)->clear();
}

std::string TMemo::Text() const {
    std::string out;
    for (const auto& l : Lines())
        out += l + "\r\n";
    return out;
}

void TMemo::SetText(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        lines.push_back(cur);
    SetLines(lines);
}

void TMemo::SetReadOnly(bool r) {
    readOnly_ = r;
    Editor(widget_)->setReadOnly(r);
}

void TMemo::SetWordWrap(bool w) {
    Editor(widget_)->setLineWrapMode(w ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetVerticalScrollBar(bool on) {
    Editor(widget_)->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TMemo::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
}

void TMemo::SetBorder(bool on) {
    Editor(widget_)->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

bool TMemo::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "readonly")
        SetReadOnly(LayoutBool(value));
    else if (key == "wordwrap")
        SetWordWrap(LayoutBool(value));
    else if (key == "vscroll")
        SetVerticalScrollBar(LayoutBool(value));
    else if (key == "border")
        SetBorder(LayoutBool(value));
    else if (key == "lines")
        SetLines(ResourceTextLines(value));
    else
        return false;
    return true;
}

// --- TSpinEdit
TSpinEdit::TSpinEdit() : TWinControl(new SpinWidget(this)) {
    auto* s = static_cast<SpinWidget*>(widget_);
    s->installEventFilter(new InputFilter(this, this, s));
    color_ = clWindow;
    SetText("0");
}

int TSpinEdit::CheckValue(int v) const {
    // A value is kept in range only when the range is not empty (minimum and maximum differ);
    // with an empty range any value stands.
    if (max_ != min_) {
        if (v < min_)
            return min_;
        if (v > max_)
            return max_;
    }
    return v;
}

int TSpinEdit::Value() const {
    int32_t v;
    return TryStrToInt(Text(), v) ? v : min_;
}

void TSpinEdit::SetValue(int v) {
    std::string t = IntToStr(CheckValue(v));
    if (t == Text())
        return;
    SetText(t);
    if (OnChange)
        OnChange(this);
}

std::string TSpinEdit::Text() const {
    return FromQt(static_cast<SpinWidget*>(widget_)->Line()->text());
}

void TSpinEdit::SetText(const std::string& t) {
    static_cast<SpinWidget*>(widget_)->Line()->setText(ToQt(t));
}

void TSpinEdit::Step(int steps) {
    RunGuarded([&] { SetValue(Value() + steps * Increment); });
}

void TSpinEdit::TextEditedByUser() {
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

void TSpinEdit::FocusLeft() {
    RunGuarded([this] {
        int v = CheckValue(Value());
        if (IntToStr(v) != Text())
            SetValue(v);
    });
}

void TSpinEdit::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
    SetBase(static_cast<SpinWidget*>(widget_)->Line(), c);
}

bool TSpinEdit::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "min")
        min_ = LayoutInt(value);
    else if (key == "max")
        max_ = LayoutInt(value);
    else if (key == "value")
        SetText(IntToStr(LayoutInt(value)));
    else if (key == "increment")
        Increment = LayoutInt(value);
    else
        return false;
    return true;
}
