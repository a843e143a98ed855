/*
 * Connects the toolkit's controls to Qt widgets. It converts between TColor and QColor, turns Qt
 * modifiers, buttons and keys into toolkit values, and defines an event filter that passes focus,
 * key and mouse events to a control's handlers, wrapping each one in RunGuarded. TControl keeps
 * its own bounds, visibility, enabled state, hint and colour and pushes each change to its widget.
 * SetParent keeps the parent's children_ list and the widget's Qt parent in step. Destruction
 * unlinks the control from its parent, deletes filters that watch it, and frees the widget only
 * when the widget has no Qt parent.
 */
#include "toolkit/controls.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/canvas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>

// The three system colours map to fixed RGB values; any other colour keeps only its low 24 bits.
TColor ColorToRGB(TColor color) {
    switch (color) {
    case clWindow:
        return clWhite;
    case clWindowText:
        return clBlack;
    case clBtnFace:
        return RGB(240, 240, 240);
    default:
        return color & 0xFFFFFF;
    }
}

QColor ToQColor(TColor c) {
    TColor rgb = ColorToRGB(c);
    // Unpacks red from the lowest byte, as FromQColor's RGB packs it, so RGB(240, 240, 240) gives
    // QColor(240, 240, 240).
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Sets only Base, the palette role text-entry widgets fill their entry area with; Window, which
// TControl::SetColor sets, would not colour that area.
void SetBase(QWidget* w, TColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(c));
    w->setPalette(pal);
}

TColor FromQColor(const QColor& c) {
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

TShiftState ShiftFrom(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    TShiftState s;
    s.shift = mods & Qt::ShiftModifier;
    s.ctrl = mods & Qt::ControlModifier;
    s.alt = mods & Qt::AltModifier;
    s.left = buttons & Qt::LeftButton;
    s.right = buttons & Qt::RightButton;
    s.middle = buttons & Qt::MiddleButton;
    return s;
}

// Any button other than right and middle, extra buttons included, is reported as Left.
TMouseButton ButtonFrom(Qt::MouseButton b) {
    if (b == Qt::RightButton)
        return TMouseButton::Right;
    if (b == Qt::MiddleButton)
        return TMouseButton::Middle;
    return TMouseButton::Left;
}

uint16_t VirtualKeyFrom(const QKeyEvent* e) {
    int k = e->key();
    // Qt's codes for digits and capital letters equal their ASCII codes, so Key_A gives 65
    // unchanged.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return uint16_t(k);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return uint16_t(k & 0xFFFF);
    }
}

namespace {
// Which key of the keyboard an event comes from. The key code of a release may differ from its
// press (Shift let go first, a keymap changed meanwhile); the scan code does not. Events that
// carry none (made up by a program) are told apart by their key code.
uint64_t PhysicalKey(const QKeyEvent* e) {
    // A non-zero scan code already identifies the physical key.
    if (e->nativeScanCode() != 0)
        return e->nativeScanCode();
    // A scan code fits in 32 bits, so setting bit 32 keeps these key-code identities apart from
    // every scan code.
    return (uint64_t(1) << 32) | uint32_t(e->key());
}
} // namespace

// control_ receives the mouse events and input_ the focus and key events; both may be the same
// control.
InputFilter::InputFilter(TControl* control, TWinControl* input, QObject* parent)
    : QObject(parent), control_(control), input_(input) {}

// Always returns false, so the widget still handles every event itself and the filter only
// observes.
bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (input_ && input_->OnEnter)
            RunGuarded([&] { input_->OnEnter(input_); });
        break;
    case QEvent::FocusOut:
        // A key let go while another widget has the focus sends its release there. Clearing drops
        // those presses, so after focus returns OnKeyUp fires only for a press made since.
        pressed_.clear();
        if (input_ && input_->OnExit)
            RunGuarded([&] { input_->OnExit(input_); });
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Records the key so that its release can be matched by PhysicalKey.
        pressed_.insert(PhysicalKey(ke));
        if (input_ && input_->OnKeyDown) {
            uint16_t key = VirtualKeyFrom(ke);
            RunGuarded([&] { input_->OnKeyDown(input_, key, ShiftFrom(ke->modifiers())); });
        }
        if (input_ && input_->OnKeyPress && !ke->text().isEmpty()) {
            // Return and Enter give '\r' whatever text Qt sends. Other keys give the first byte of
            // the converted text, or '?' when the conversion yields nothing.
            char c = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter
                         ? '\r'
                         : (FromQt(ke->text()).empty() ? '?' : FromQt(ke->text())[0]);
            RunGuarded([&] { input_->OnKeyPress(input_, c); });
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, and so are releases whose press this filter never saw
        // (erase returns 0).
        if (ke->isAutoRepeat() || pressed_.erase(PhysicalKey(ke)) == 0)
            break;
        if (input_ && input_->OnKeyUp) {
            uint16_t key = VirtualKeyFrom(ke);
            RunGuarded([&] { input_->OnKeyUp(input_, key, ShiftFrom(ke->modifiers())); });
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        if (!mouse)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        if (control_->OnMouseDown) {
            // The event may come from a child of the control's widget; mapTo turns its position
            // into the control's coordinates. With the child at (10, 5) in the control, a press at
            // (3, 4) in the child gives (13, 9).
            QPoint p = static_cast<QWidget*>(watched)->mapTo(
                toolkit_qt::QtAccess::Widget(*control_), me->position().toPoint());
            RunGuarded([&] {
                control_->OnMouseDown(control_, ButtonFrom(me->button()),
                                      ShiftFrom(me->modifiers(), me->buttons()), p.x(), p.y());
            });
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!mouse)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        QPoint p = static_cast<QWidget*>(watched)->mapTo(toolkit_qt::QtAccess::Widget(*control_),
                                                         me->position().toPoint());
        if (control_->OnMouseUp)
            RunGuarded([&] {
                control_->OnMouseUp(control_, ButtonFrom(me->button()),
                                    ShiftFrom(me->modifiers(), me->buttons()), p.x(), p.y());
            });
        // OnClick runs after OnMouseUp, only for a left release and only when clickOnRelease is
        // set, as TEdit does.
        if (clickOnRelease && me->button() == Qt::LeftButton && control_->OnClick)
            RunGuarded([&] { control_->OnClick(control_); });
        break;
    }
    case QEvent::MouseMove: {
        if (!mouse)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        // Only moves over the control's own widget are reported, so the position needs no mapping.
        if (control_->OnMouseMove && watched == toolkit_qt::QtAccess::Widget(*control_)) {
            QPoint p = me->position().toPoint();
            RunGuarded([&] {
                control_->OnMouseMove(control_, ShiftFrom(me->modifiers(), me->buttons()), p.x(),
                                      p.y());
            });
        }
        break;
    }
    default:
        break;
    }
    return false;
}

TControl::TControl(QWidget* widget) : widget_(widget) {}

TControl::~TControl() {
    if (parent_) {
        auto& c = parent_->children_;
        // Removing this from the parent's list keeps Controls() and the parent's destructor from
        // reaching a destroyed control.
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    // The widget may outlive the control inside its window: events that reach it from now on
    // (the window hiding its children as it goes) must find no handlers of this control.
    if (widget_)
        for (QObject* o : widget_->findChildren<QObject*>())
            if (auto* f = dynamic_cast<InputFilter*>(o); f && f->Watches(this))
                delete f;
    // Child widgets belong to their Qt parent; only free what has none.
    if (widget_ && !widget_->parent())
        delete widget_;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // Negative sizes clamp to zero: SetBounds(5, 5, -3, 20) stores width 0.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ApplyGeometry();
}

void TControl::ApplyGeometry() {
    widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::SetVisible(bool v) {
    visible_ = v;
    widget_->setVisible(v);
}

bool TControl::Showing() const {
    // Unlike Visible(), which returns the stored flag, this is the widget's effective state, false
    // while any ancestor is hidden.
    return widget_->isVisible();
}

void TControl::SetEnabled(bool v) {
    enabled_ = v;
    widget_->setEnabled(v);
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    widget_->setToolTip(ToQt(hint));
}

void TControl::SetColor(TColor c) {
    color_ = c;
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    widget_->setPalette(pal);
    // Without auto-fill the widget does not paint its Window colour behind itself.
    widget_->setAutoFillBackground(true);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent)
        return;
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // Subclasses may redirect children to a page or client area through ClientWidget.
        widget_->setParent(parent->ClientWidget());
        ApplyGeometry();
        // Qt hides a widget whose parent changes, so the stored visibility is applied again after
        // moving it.
        widget_->setVisible(visible_);
    }
}

void TControl::Repaint() {
    // Clearing the canvas first is what makes Repaint lose the drawing, unlike Invalidate.
    if (TCanvas* c = Canvas())
        c->Clear();
    Invalidate();
}

void TControl::Invalidate() {
    widget_->update();
}

void TControl::ApplyLayoutText(const std::string&) {}

bool TControl::ApplyLayoutSetting(const std::string&, const std::string&) {
    return false;
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

TWinControl::TWinControl(QWidget* widget) : TControl(widget) {}

TWinControl::~TWinControl() {
    for (TControl* c : children_)
        c->parent_ = nullptr;
}

void TWinControl::WatchInput(QWidget* w) {
    // The filter's Qt parent is w, so it is deleted with w, and TControl's destructor finds it
    // among its widget's descendants.
    w->installEventFilter(new InputFilter(this, this, w));
}

void TWinControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return widget_->hasFocus();
}

void TWinControl::ApplyTabOrder() {
    std::vector<TWinControl*> ordered;
    // Only windowed children with a TabOrder of 0 or more take part.
    for (TControl* c : children_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->TabOrder >= 0)
            ordered.push_back(w);
    // A stable sort keeps children with equal TabOrder in insertion order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    // Chains neighbours pairwise: TabOrder values 2, 0, 1 give the focus order 0, 1, 2.
    for (size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1]->widget_, ordered[i]->widget_);
}
