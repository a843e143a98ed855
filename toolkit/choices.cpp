// Check boxes, combo boxes and radio groups.
#include "toolkit/choices.h"
#include "long_line_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/forms.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"
#include "toolkit/numbers.h"
#include "toolkit/shown_text.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

// --- TCheckBox
TCheckBox::TCheckBox() : TWinControl(new QCheckBox()) {
    auto* c = static_cast<QCheckBox*>(widget_);
    QObject::connect(c, &QCheckBox::clicked, c, [this](bool on) { UserToggled(on); });
    WatchInput(c);
}

void TCheckBox::SetChecked(bool c) {
    if (c == checked_)
        return;
    checked_ = c;
    static_cast<QCheckBox*>(widget_)->setChecked(c);
    if (OnClick)
        OnClick(this);
}

void TCheckBox::UserToggled(bool c) {
    checked_ = c;
    if (OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TCheckBox::SetCaption(const std::string& c) {
    static_cast<QCheckBox*>(widget_)->setText(ToQt(c));
}

bool TCheckBox::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key != "checked")
        return false;
    checked_ = LayoutBool(value);
    static_cast<QCheckBox*>(widget_)->setChecked(checked_);
    return true;
}

// --- TComboBox
namespace {
// The box's edit field. Qt matches the text against the items while the field ends its editing
// (Enter, the focus leaving) and reports an equal item as chosen; the field says when that is.
class ComboField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool EndingEdit() const { return endingEdit_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        endingEdit_ = true;
        QLineEdit::keyPressEvent(e);
        endingEdit_ = false;
    }
    void focusOutEvent(QFocusEvent* e) override {
        endingEdit_ = true;
        QLineEdit::focusOutEvent(e);
        endingEdit_ = false;
        // A combo box that loses the focus shows its text from the start, wherever the cursor
        // was; the list opening takes the focus within the box.
        if (e->reason() != Qt::PopupFocusReason)
            setCursorPosition(0);
    }

private:
    bool endingEdit_ = false;
};

// Qt makes an editable box's list as wide as the box and elides what does not fit, so a narrow
// box showed its items as "…". The list widens to its longest item; the box keeps its width.
class ComboWidget : public QComboBox {
public:
    ComboWidget() {
        setLineEdit(new ComboField(this));
        // Typed text chooses nothing: no completion.
        setCompleter(nullptr);
        // No item is current until the user or the program chooses one: with a placeholder Qt
        // does not make the first item added current. The edit field covers the placeholder.
        setPlaceholderText(QStringLiteral(" "));

        // Items changed while the list is open; a closed list is fitted when it opens.
        auto refit = [this] {
            if (view()->isVisible())
                FitList();
        };
        QAbstractItemModel* m = model();
        connect(m, &QAbstractItemModel::rowsInserted, this, refit);
        connect(m, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(m, &QAbstractItemModel::dataChanged, this, refit);
        connect(m, &QAbstractItemModel::modelReset, this, refit);
    }

    void showPopup() override {
        FitList();
        QComboBox::showPopup();
    }

    ComboField* Field() const { return static_cast<ComboField*>(lineEdit()); }

private:
    // The list never gets narrower than the box: Qt starts from the box's width and only grows
    // it to the view's minimum.
    void FitList() {
        QAbstractItemView* v = view();
        int w = std::max(0, v->sizeHintForColumn(0)) + 2 * v->frameWidth();
        bool scrolls = count() > maxVisibleItems();
        // An open list keeps its height when items are added, so they may scroll in it.
        if (v->isVisible() && count() > 0)
            scrolls = scrolls || count() * v->sizeHintForRow(0) > v->viewport()->height();
        if (scrolls && v->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            w += v->verticalScrollBar()->sizeHint().width();
        // Qt keeps the list's window on the screen, but not a view wider than that window: its
        // scroll bar would lie beyond the screen's edge.
        auto* window = qobject_cast<QFrame*>(v->parentWidget());
        v->setMinimumWidth(std::min(w, Screen->Width() - (window ? 2 * window->frameWidth() : 0)));
    }
};

ComboWidget* Box(QWidget* w) {
    return static_cast<ComboWidget*>(w);
}
} // namespace

TComboBox::TComboBox() : TWinControl(new ComboWidget()) {
    auto* c = Box(widget_);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    new LongLineText(c->lineEdit());
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [this, c](int i) {
        // At the end of editing Qt makes the item equal to the text current: that is no choice,
        // and the field still names no item.
        if (c->Field()->EndingEdit())
            typedOver_ = true;
        else
            UserChose(i);
    });
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this] { UserTyped(); });
    c->installEventFilter(new InputFilter(this, this, c));
    c->lineEdit()->installEventFilter(new InputFilter(this, nullptr, c->lineEdit()));
    color_ = clWindow;
}

int TComboBox::ItemIndex() const {
    return typedOver_ ? -1 : Box(widget_)->currentIndex();
}

void TComboBox::AddItem(const std::string& s) {
    items_.push_back(s);
    // The list shows the item cut; Item() and the field keep it whole.
    Box(widget_)->addItem(ToQt(ShownText(s)));
}

void TComboBox::ClearItems() {
    items_.clear();
    typedOver_ = false;
    // Qt empties the field with the list; the platform's box keeps its text.
    const std::string text = Text();
    Box(widget_)->clear();
    SetText(text);
}

void TComboBox::SetItemIndex(int i) {
    if (i < -1 || i >= ItemCount())
        i = -1;
    typedOver_ = false;
    // Qt puts the item as the list shows it into the field; the field gets it whole.
    Box(widget_)->setCurrentIndex(i);
    SetText(i >= 0 ? items_[size_t(i)] : std::string());
}

std::string TComboBox::Text() const {
    return LongLineText::Of(Box(widget_)->lineEdit())->Text();
}

void TComboBox::SetText(const std::string& t) {
    QLineEdit* e = Box(widget_)->lineEdit();
    LongLineText::Of(e)->SetText(t);
    e->setCursorPosition(0); // a text set from code shows from its start
}

void TComboBox::UserChose(int i) {
    SetItemIndex(i);
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

void TComboBox::UserTyped() {
    // Typing with the list closed leaves no item chosen, even when the text equals one.
    typedOver_ = true;
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

void TComboBox::SetColor(TColor c) {
    color_ = c;
    SetBase(widget_, c);
    SetBase(Box(widget_)->lineEdit(), c);
}

bool TComboBox::ApplyLayoutSetting(const std::string& key, const std::string& value) {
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
TRadioGroup::TRadioGroup() : TWinControl(new QGroupBox()) {
    WatchInput(widget_);
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    for (QObject* o : widget_->children())
        if (auto* rb = qobject_cast<QRadioButton*>(o))
            delete rb;
    items_ = items;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(ToQt(items[i]), widget_);
        QObject::connect(rb, &QRadioButton::clicked, rb, [this, i] { UserChose(int(i)); });
        rb->show();
    }
    ApplyGeometry();
    SetItemIndex(itemIndex_);
}

void TRadioGroup::ApplyGeometry() {
    TControl::ApplyGeometry();
    int n = int(items_.size());
    if (n == 0)
        return;
    int top = 16, avail = std::max(0, height_ - top - 4);
    int step = avail / n;
    int i = 0;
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

void TRadioGroup::SetCaption(const std::string& c) {
    static_cast<QGroupBox*>(widget_)->setTitle(ToQt(c));
}

bool TRadioGroup::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "items")
        SetItems(ParseLayoutList(value));
    else if (key == "itemindex")
        SetItemIndex(LayoutInt(value));
    else
        return false;
    return true;
}
