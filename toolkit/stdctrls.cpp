/*
 * Builds the toolkit's standard controls on Qt widgets, each constructor creating the widget it
 * hands to TControl or TWinControl and wiring its signals or event filters to the control's own
 * handlers. Handlers driven by the user run OnClick or OnChange through RunGuarded, while setters
 * called from code (SetChecked, SetValue) call the callback directly. Controls keep their own copy
 * of state such as lines, items, the chosen index or the checked flag beside the widget, and some
 * read the widget back when asked. ApplyLayoutSetting maps a layout key to a setter and returns
 * false, changing nothing, for a key it does not know.
 */
#include "toolkit/stdctrls.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/qt_text.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

namespace {
// Changes only the palette's Base role, the background of text-entry areas; the edit, memo, combo
// box and spin edit set their color this way.
void SetBase(QWidget* w, TColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(c));
    w->setPalette(pal);
}

// Captions break lines at CR (the platform's line break), also CR LF.
QStringList CaptionLines(const std::string& caption) {
    QString t = ToQt(caption);
    // CR LF first becomes one CR, so it makes one break and not two; a lone LF also breaks.
    // "a\r\nb\nc" gives three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QChar('\n'), QChar('\r'));
    return t.split(QChar('\r'));
}

// Paints a TLabel from the label's own state: the background unless transparent, then the caption
// lines one font height apart, then the label's canvas.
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
            // Each line gets a band one font height tall; the band reaches 1000 pixels past the
            // widget, so the widget's edge, not the band, is where a long line stops.
            p.drawText(QRect(0, y, width() + 1000, h), Qt::AlignLeft | Qt::AlignTop, line);
            y += h;
        }
        // Drawn last, so whatever was drawn on the label's canvas covers the caption.
        p.drawImage(0, 0, label_->Canvas()->Surface());
    }

private:
    TLabel* label_;
};

// A spin box that holds no number itself: each step goes to TSpinEdit::Step, any text is accepted
// and both arrows stay enabled, so range and value rules live in TSpinEdit.
class SpinWidget : public QAbstractSpinBox {
public:
    explicit SpinWidget(TSpinEdit* spin) : spin_(spin) {
        // textEdited is emitted only for the user's edits, not for setText, so TSpinEdit::SetText
        // from code does not reach TextEditedByUser.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { spin_->TextEditedByUser(); });
    }
    void stepBy(int steps) override { spin_->Step(steps); }
    QLineEdit* Line() const { return lineEdit(); }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void focusOutEvent(QFocusEvent* e) override {
        // The base handler runs first; FocusLeft then corrects the text to the range.
        QAbstractSpinBox::focusOutEvent(e);
        spin_->FocusLeft();
    }

private:
    TSpinEdit* spin_;
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override { image_->PaintPicture(); }

private:
    TImage* image_;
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
    // A '&' is doubled so Qt shows it as itself rather than as a mnemonic marker; caption_ keeps
    // the text as given.
    static_cast<QPushButton*>(widget_)->setText(ToQt(c).replace('&', "&&"));
}

// --- TLabel
TLabel::TLabel() : TControl(new LabelWidget(this)), canvas_(std::make_unique<TCanvas>(widget_)) {
    auto* f = new InputFilter(this, nullptr, widget_);
    f->clickOnRelease = true;
    widget_->installEventFilter(f);
}
TLabel::~TLabel() = default;

// With AutoSize off the bounds stay as set; with it on the label takes its widest caption line's
// width and one font height per line, keeping its position.
void TLabel::Fit() {
    if (!autoSize_)
        return;
    QFontMetrics fm(widget_->font());
    int w = 0;
    QStringList lines = CaptionLines(caption_);
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    // Three lines, the widest 120 pixels, at a font height of 16 give a 120 by 48 label.
    TControl::SetBounds(left_, top_, w, fm.height() * int(lines.size()));
}

void TLabel::SetCaption(const std::string& c) {
    caption_ = c;
    Fit();
    widget_->update();
}

// Turning AutoSize on fits the label at once; turning it off keeps its current size.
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

// --- TEdit
TEdit::TEdit() : TWinControl(new QLineEdit()) {
    auto* e = static_cast<QLineEdit*>(widget_);
    auto* f = new InputFilter(this, this, e);
    f->clickOnRelease = true;
    e->installEventFilter(f);
    // Only the user's typing emits textEdited, so SetText from code fires no OnChange.
    QObject::connect(e, &QLineEdit::textEdited, e, [this] {
        if (OnChange)
            RunGuarded([this] { OnChange(this); });
    });
    // color_ starts as clWindow; the widget's palette is left as Qt made it.
    color_ = clWindow;
}

std::string TEdit::Text() const { return FromQt(static_cast<QLineEdit*>(widget_)->text()); }

void TEdit::SetText(const std::string& t) { static_cast<QLineEdit*>(widget_)->setText(ToQt(t)); }

void TEdit::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
}

void TEdit::SetReadOnly(bool r) { static_cast<QLineEdit*>(widget_)->setReadOnly(r); }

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
TMemo::TMemo() : TWinControl(new QPlainTextEdit()) {
    auto* m = static_cast<QPlainTextEdit*>(widget_);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->installEventFilter(new InputFilter(this, this, m));
    color_ = clWindow;
}

// Rebuilds the widget's whole text from lines_, joined by LF, after lines_ has been replaced.
void TMemo::Sync() {
    QStringList ql;
    for (const auto& l : lines_)
        ql << ToQt(l);
    static_cast<QPlainTextEdit*>(widget_)->setPlainText(ql.join(QChar('\n')));
}

// lines_ is rewritten from the widget on every read, so what the user typed replaces lines set
// from code; an empty widget gives no lines, and a text ending in LF gives a last empty line.
void TMemo::PullFromWidget() const {
    // What the user typed counts as the memo's lines.
    QString t = static_cast<QPlainTextEdit*>(widget_)->toPlainText();
    lines_.clear();
    if (t.isEmpty())
        return;
    for (const QString& l : t.split(QChar('\n')))
        lines_.push_back(FromQt(l));
}

std::vector<std::string> TMemo::Lines() const {
    PullFromWidget();
    return lines_;
}

void TMemo::AddLine(const std::string& line) {
    lines_.push_back(line);
    // Appends one paragraph to the widget instead of rebuilding all of it with Sync.
    static_cast<QPlainTextEdit*>(widget_)->appendPlainText(ToQt(line));
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    lines_ = lines;
    Sync();
}

void TMemo::Clear() {
    lines_.clear();
    static_cast<QPlainTextEdit*>(widget_)->clear();
}

// Each line ends in CR LF, the last one too: lines "a" and "b" give "a\r\nb\r\n".
std::string TMemo::Text() const {
    PullFromWidget();
    std::string out;
    for (const auto& l : lines_)
        out += l + "\r\n";
    return out;
}

void TMemo::SetText(const std::string& text) {
    lines_.clear();
    std::string cur;
    // CR, LF and CR LF each end a line. "a\r\nb" and "a\r\nb\r\n" both give two lines, while
    // "a\r\n\r\n" gives "a" and "".
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // Text after the last break is a line only when it is not empty.
    if (!cur.empty())
        lines_.push_back(cur);
    Sync();
}

void TMemo::SetReadOnly(bool r) {
    readOnly_ = r;
    static_cast<QPlainTextEdit*>(widget_)->setReadOnly(r);
}

void TMemo::SetWordWrap(bool w) {
    static_cast<QPlainTextEdit*>(widget_)->setLineWrapMode(w ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
}

void TMemo::SetVerticalScrollBar(bool on) {
    static_cast<QPlainTextEdit*>(widget_)->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAsNeeded);
}

void TMemo::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
}

void TMemo::SetBorder(bool on) {
    static_cast<QPlainTextEdit*>(widget_)->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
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

// --- TCheckBox
TCheckBox::TCheckBox() : TWinControl(new QCheckBox()) {
    auto* c = static_cast<QCheckBox*>(widget_);
    // clicked comes from the user, so UserToggled records the new state and runs OnClick guarded.
    QObject::connect(c, &QCheckBox::clicked, c, [this](bool on) { UserToggled(on); });
    WatchInput(c);
}

// When the state is unchanged nothing happens; otherwise the widget follows and OnClick is called
// directly, not through RunGuarded.
void TCheckBox::SetChecked(bool c) {
    if (c == checked_)
        return;
    checked_ = c;
    // setChecked does not emit clicked, so UserToggled does not run a second time.
    static_cast<QCheckBox*>(widget_)->setChecked(c);
    if (OnClick)
        OnClick(this);
}

void TCheckBox::UserToggled(bool c) {
    checked_ = c;
    if (OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TCheckBox::SetCaption(const std::string& c) { static_cast<QCheckBox*>(widget_)->setText(ToQt(c)); }

bool TCheckBox::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key != "checked")
        return false;
    // A layout setting sets the state without calling OnClick, unlike SetChecked.
    checked_ = LayoutBool(value);
    static_cast<QCheckBox*>(widget_)->setChecked(checked_);
    return true;
}

// --- TComboBox
TComboBox::TComboBox() : TWinControl(new QComboBox()) {
    auto* c = static_cast<QComboBox*>(widget_);
    // Editable with NoInsert: typed text stays in the line edit and never becomes a list item.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c,
                     [this](int i) { UserChose(i); });
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this] { UserTyped(); });
    c->installEventFilter(new InputFilter(this, this, c));
    c->lineEdit()->installEventFilter(new InputFilter(this, nullptr, c->lineEdit()));
    color_ = clWindow;
}

// Adding to an empty QComboBox makes that item current and rewrites the edit text. The text is
// therefore saved and restored, with quiet_ set so UserChose and UserTyped ignore any signal
// meanwhile.
void TComboBox::AddItem(const std::string& s) {
    items_.push_back(s);
    quiet_ = true;
    auto* c = static_cast<QComboBox*>(widget_);
    QString text = c->lineEdit()->text();
    c->addItem(ToQt(s));
    c->lineEdit()->setText(text);
    quiet_ = false;
}

// The list and the chosen index go, but the typed text stays.
void TComboBox::ClearItems() {
    items_.clear();
    itemIndex_ = -1;
    quiet_ = true;
    auto* c = static_cast<QComboBox*>(widget_);
    QString text = c->lineEdit()->text();
    c->clear();
    c->lineEdit()->setText(text);
    quiet_ = false;
}

// An index out of range becomes -1, which means no item is chosen and the text is empty. The
// cursor goes to 0 so a long item shows from its start.
void TComboBox::SetItemIndex(int i) {
    if (i < -1 || i >= ItemCount())
        i = -1;
    itemIndex_ = i;
    quiet_ = true;
    auto* c = static_cast<QComboBox*>(widget_);
    c->setCurrentIndex(i);
    c->lineEdit()->setText(i >= 0 ? ToQt(items_[size_t(i)]) : QString());
    c->lineEdit()->setCursorPosition(0);
    quiet_ = false;
}

std::string TComboBox::Text() const {
    return FromQt(static_cast<QComboBox*>(widget_)->lineEdit()->text());
}

void TComboBox::SetText(const std::string& t) {
    quiet_ = true;
    QLineEdit* e = static_cast<QComboBox*>(widget_)->lineEdit();
    e->setText(ToQt(t));
    e->setCursorPosition(0); // a text set from code shows from its start, as the platform's
    quiet_ = false;
}

void TComboBox::UserChose(int i) {
    if (quiet_)
        return;
    itemIndex_ = i;
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

void TComboBox::UserTyped() {
    if (quiet_)
        return;
    // Typing with the list closed leaves no item chosen, even when the text equals one.
    itemIndex_ = -1;
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

void TComboBox::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
    // The combo and its line edit both get the color, since the line edit draws the text area.
    SetBase(static_cast<QComboBox*>(widget_)->lineEdit(), c);
}

bool TComboBox::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    // Items are appended after any the combo already holds.
    if (key == "items") {
        for (const auto& s : ParseLayoutList(value))
            AddItem(s);
    } else if (key == "itemindex") {
        SetItemIndex(LayoutInt(value));
    } else
        return false;
    return true;
}

// --- TRadioGroup
TRadioGroup::TRadioGroup() : TWinControl(new QGroupBox()) { WatchInput(widget_); }

// Deletes the old radio buttons and makes one per item in order, then lays them out and re-applies
// itemIndex_, which becomes -1 when it no longer fits the new list.
void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    for (QObject* o : widget_->children())
        if (auto* rb = qobject_cast<QRadioButton*>(o))
            delete rb;
    items_ = items;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(ToQt(items[i]), widget_);
        // The index is captured by value, so each button reports its own item.
        QObject::connect(rb, &QRadioButton::clicked, rb, [this, i] { UserChose(int(i)); });
        rb->show();
    }
    ApplyGeometry();
    SetItemIndex(itemIndex_);
}

// The height between a 16-pixel title band and a 4-pixel bottom margin is split evenly. With
// height 100 and three items, avail is 80 and step is 26, so buttons start at 16, 42 and 68, each
// at least 16 tall and inset 8 pixels on both sides.
void TRadioGroup::ApplyGeometry() {
    TControl::ApplyGeometry();
    int n = int(items_.size());
    if (n == 0)
        return;
    int top = 16, avail = std::max(0, height_ - top - 4);
    int step = avail / n;
    int i = 0;
    // children() lists the buttons in the order SetItems made them, so button i stands for item i.
    for (QObject* o : widget_->children())
        if (auto* rb = qobject_cast<QRadioButton*>(o)) {
            rb->setGeometry(8, top + i * step, std::max(0, width_ - 16), std::max(16, step));
            ++i;
        }
}

void TRadioGroup::SetItemIndex(int i) {
    itemIndex_ = (i >= 0 && i < ItemCount()) ? i : -1;
    int k = 0;
    for (QObject* o : widget_->children())
        if (auto* rb = qobject_cast<QRadioButton*>(o)) {
            // Exclusivity is off while checking, because an auto-exclusive button cannot be
            // unchecked; for index -1 this leaves every button unchecked.
            rb->setAutoExclusive(false);
            rb->setChecked(k == itemIndex_);
            rb->setAutoExclusive(true);
            ++k;
        }
}

void TRadioGroup::UserChose(int i) {
    itemIndex_ = i;
    if (OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TRadioGroup::SetCaption(const std::string& c) { static_cast<QGroupBox*>(widget_)->setTitle(ToQt(c)); }

bool TRadioGroup::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "items")
        SetItems(ParseLayoutList(value));
    else if (key == "itemindex")
        SetItemIndex(LayoutInt(value));
    else
        return false;
    return true;
}

// --- TBevel
TBevel::TBevel() : TControl(new QFrame()) {
    auto* f = static_cast<QFrame*>(widget_);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    // Mouse events pass through the bevel to the widgets beneath it.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TBevel::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    auto* f = static_cast<QFrame*>(widget_);
    // Any style but "raised" is sunken, and any shape but "frame" is a box.
    if (key == "style")
        f->setFrameShadow(value == "raised" ? QFrame::Raised : QFrame::Sunken);
    else if (key == "shape")
        f->setFrameShape(value == "frame" ? QFrame::Panel : QFrame::Box);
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

// With min 1 and max 10, 15 gives 10; with min and max both 0, any value passes.
int TSpinEdit::CheckValue(int v) const {
    // The platform keeps a value in range only when the range is not empty.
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
    // Text that is no integer reads as min_, so an empty field with min 5 gives 5.
    return TryStrToInt(Text(), v) ? v : min_;
}

void TSpinEdit::SetValue(int v) {
    std::string t = IntToStr(CheckValue(v));
    // An unchanged text means no widget update and no OnChange.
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
    // With text "7", Increment 5 and one step up, SetValue gets 12 and clamps it to max_ when max_
    // is lower.
    RunGuarded([&] { SetValue(Value() + steps * Increment); });
}

void TSpinEdit::TextEditedByUser() {
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

// On leaving, text that is not the in-range number is rewritten: "abc" becomes min_, and 50 with
// max 10 becomes 10. SetValue fires OnChange for it.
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

// min and max are stored without clamping the current text, and "value" sets the text without a
// range check or OnChange.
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

// --- TImage
TImage::TImage() : TControl(new ImageWidget(this)), canvas_(std::make_unique<TCanvas>(widget_)) {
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
    // The flag is cleared so the new picture gets its own decode attempt.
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
    // A picture smaller than the control cannot cover it; otherwise every pixel is checked,
    // stopping at the first that is not fully opaque.
    bool opaque = img.width() >= width_ && img.height() >= height_;
    for (int y = 0; opaque && y < img.height(); ++y)
        for (int x = 0; opaque && x < img.width(); ++x)
            opaque = qAlpha(img.pixel(x, y)) == 255;
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    canvas_->Draw(0, 0, *bitmap_);
}

void TImage::PaintPicture() {
    QPainter p(widget_);
    if (jpeg_ && !jpeg_->Decoded() && !decodeFailed_) {
        // A picture that cannot be decoded is reported once and the control stays blank.
        decodeFailed_ = true;
        RunGuarded([this] {
            jpeg_->Decode();
            decodeFailed_ = false;
        });
    }
    // JPEG first, then bitmap, then the canvas surface on top.
    if (jpeg_ && jpeg_->Decoded())
        p.drawImage(0, 0, *jpeg_->Decoded());
    if (bitmap_)
        p.drawImage(0, 0, bitmap_->DrawableImage());
    p.drawImage(0, 0, canvas_->Surface());
}

bool TImage::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "autosize")
        AutoSize = LayoutBool(value);
    else if (key == "picture") {
        // "path" or "path:WxH" for drawings
        std::string path = value;
        int w = width_, h = height_;
        // The search starts at index 2 so the colon of a ":/" prefix is not taken as the size
        // separator. "pic.bmp:32x16" gives path "pic.bmp", width 32 and height 16.
        if (auto pos = value.find(':', 2); pos != std::string::npos) {
            path = value.substr(0, pos);
            auto x = value.find('x', pos);
            w = LayoutInt(value.substr(pos + 1, x - pos - 1));
            h = LayoutInt(value.substr(x + 1));
        }
        // A prefix test: any path not already starting with ":/" gets it.
        if (path.rfind(":/", 0) != 0)
            path = ":/" + path; // a picture carried with the program
        // Only a lower-case ".jpg" ending loads as a JPEG; every other picture loads as a bitmap
        // of w by h, which default to the control's size.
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
