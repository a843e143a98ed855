#include "toolkit/forms.h"
#include "native_resize_p.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/comctrls.h"
#include "toolkit/layout.h"
#include "toolkit/shown_text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Frame extents the windows are laid out with (left + right, top + bottom), so that outer and
// client sizes stay apart the same way on every window system.
struct Frame {
    int w, h;
};
Frame FrameOf(TBorderStyle b) {
    switch (b) {
    case TBorderStyle::None:
        return {0, 0};
    case TBorderStyle::ToolWindow:
        return {6, 21};
    case TBorderStyle::Single:
    case TBorderStyle::Dialog:
        return {6, 25};
    case TBorderStyle::Sizeable:
        return {8, 27};
    }
    return {0, 0};
}

} // namespace

namespace toolkit_qt {
// The window's own surface: the colour, then what the paint handler and code drew on the canvas.
//
// Qt paints a window behind each child that repaints itself (a typed letter, a blinking caret, a
// button under the mouse), because the children are not opaque. The paint handler runs only when
// the window's own surface needs painting: it was invalidated from code, shown or resized, or
// the region that Qt paints reaches past the children (a child moved or hidden, a part of the
// window that Qt paints anew when uncovered). A region that lies wholly under the children shows
// the kept surface only.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : form_(form) { setAttribute(Qt::WA_DeleteOnClose, false); }

    void Invalidate() {
        ownPaint_ = true;
        update();
    }
    void PaintNow() {
        ownPaint_ = true;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Cleared before the handler: what it does (a growth of the window) may ask again.
        // Painted, the window is on the screen: what the window system reports from now on
        // is no passing place of its framing.
        form_->awaitedPlace_.reset();
        // The size the window has now: a growth asked for may have been refused (while the user
        // dragged a corner), and what this paint draws asks for it again.
        form_->TakeShownSize(width(), height());
        bool own = ownPaint_ || !UnderChildrenOnly(e->region());
        ownPaint_ = false;
        QPainter p(this);
        p.fillRect(rect(), ToQColor(form_->Color()));
        if (own && form_->OnPaint) {
            TCanvas::SetInPaint(true);
            RunGuarded([&] { form_->OnPaint(form_); });
            TCanvas::SetInPaint(false);
        }
        p.drawImage(0, 0, toolkit_qt::QtAccess::Surface(*form_->Canvas()));
    }
    void showEvent(QShowEvent* e) override {
        ownPaint_ = true;
        QWidget::showEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (form_->HandleCloseRequest())
            e->accept();
        else
            e->ignore();
    }
    void resizeEvent(QResizeEvent*) override {
        ownPaint_ = true;
        form_->QtResized(width(), height());
    }
    // The frame's place as the window system has it now: Qt's own record of a widget's frame
    // is taken once and goes stale when the window manager frames or unframes the window.
    void moveEvent(QMoveEvent*) override {
        if (isVisible() && windowHandle())
            form_->QtMoved(
                {windowHandle()->framePosition().x(), windowHandle()->framePosition().y()});
    }

private:
    // True when every point of the region lies under a shown child control.
    bool UnderChildrenOnly(const QRegion& region) const {
        QRegion rest = region;
        for (QObject* o : children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisible())
                continue;
            rest -= w->mask().isEmpty() ? QRegion(w->geometry()) : w->mask().translated(w->pos());
            if (rest.isEmpty())
                return true;
        }
        return rest.isEmpty();
    }

    TForm* form_;
    bool ownPaint_ = true;
};

} // namespace toolkit_qt

namespace {
using toolkit_qt::FormWidget;

FormWidget* FormWidgetOf(QWidget* w) {
    return static_cast<FormWidget*>(w);
}

// Qt shows the program's name for an empty window title; a lone blank shows nothing.
QString EmptyTitle() {
    return QStringLiteral(" ");
}
} // namespace

TForm::TForm(const std::string& layoutName) : TWinControl(new FormWidget(this)) {
    canvas_ = toolkit_qt::QtAccess::NewCanvas(widget_, [this] { Invalidate(); });
    widget_->setAttribute(Qt::WA_QuitOnClose, false);
    visible_ = false;
    Name = layoutName;
    widget_->setWindowTitle(EmptyTitle());
    LoadLayout(*this, layoutName);
}

TForm::~TForm() {
    // Hidden first, while every control still exists: hiding moves the focus away, and the
    // control losing it still gets its event.
    if (widget_->isVisible())
        widget_->hide();
    // Controls go before the window that holds their widgets.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        it->reset();
    owned_.clear();
    delete widget_;
    widget_ = nullptr;
}

void TForm::Register(TComponent* c, std::unique_ptr<TComponent> owned) {
    components_[c->Name] = c;
    if (owned)
        owned_.push_back(std::move(owned));
}

TComponent* TForm::FindComponent(const std::string& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
}

int TForm::FrameWidth() const {
    return FrameOf(border_).w;
}
int TForm::FrameHeight() const {
    return FrameOf(border_).h;
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    widget_->setWindowTitle(caption.empty() ? EmptyTitle() : ToQt(ShownText(caption)));
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (border_ == TBorderStyle::None)
        f |= Qt::FramelessWindowHint;
    else if (border_ == TBorderStyle::ToolWindow)
        f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (closeBoxOnly_)
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::WindowSystemMenuHint;
    if (stayOnTop_)
        f |= Qt::WindowStaysOnTopHint;
    bool shown = widget_->isVisible();
    widget_->setWindowFlags(f);
    placeSent_.reset(); // a new native window: its place goes to it again
    ApplyGeometry();
    if (shown)
        widget_->show();
}

void TForm::SetBorderStyle(TBorderStyle b) {
    int cw = ClientWidth(), ch = ClientHeight();
    border_ = b;
    width_ = cw + FrameWidth();
    height_ = ch + FrameHeight();
    ApplyWindowFlags();
}

void TForm::SetStayOnTop(bool on) {
    stayOnTop_ = on;
    ApplyWindowFlags();
}

void TForm::SetCloseBoxOnly(bool on) {
    closeBoxOnly_ = on;
    ApplyWindowFlags();
}

void TForm::SetIcon(const std::string& resource) {
    widget_->setWindowIcon(QIcon(QString::fromStdString(resource)));
}

void TForm::ApplyGeometry() {
    const QSize client(std::max(0, ClientWidth()), std::max(0, ClientHeight()));
    bool fixed = border_ == TBorderStyle::Single || border_ == TBorderStyle::ToolWindow ||
                 border_ == TBorderStyle::None || border_ == TBorderStyle::Dialog;
    if (fixed)
        widget_->setFixedSize(client);
    else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (widget_->size() != client &&
            !(widget_->isVisible() &&
              ResizeWithoutPlace(widget_->windowHandle(), client.width(), client.height())))
            widget_->resize(client);
    }
    // A place goes to the window system only when it changes: a resize keeps the place it has.
    if (placeSent_ != Place{left_, top_})
        SendPlace();
}

void TForm::SendPlace() {
    placeSent_ = Place{left_, top_};
    // A shown window is placed by its frame through the native window, which knows the frame
    // as it is now (Qt's record in the widget is taken once and goes stale when the window
    // manager frames or unframes the window). A hidden one is placed when it shows.
    if (widget_->isVisible()) {
        widget_->windowHandle()->setFramePosition(QPoint(left_, top_));
        AwaitPlace();
    } else
        widget_->move(left_, top_);
}

void TForm::PlaceForShow() {
    // Before its native window exists, Qt places a window by its frame when it creates it.
    // Once it exists, what placed it last decides whether the window manager takes the place
    // for the frame or for the client area: the frame's place goes last. The native window
    // gets the widget's size and place first, or the show would place it again by its client.
    QWindow* native = widget_->windowHandle();
    if (native && widget_->testAttribute(Qt::WA_WState_Created)) {
        widget_->move(left_, top_);
        native->resize(widget_->size());
        native->setFramePosition(QPoint(left_, top_));
    }
    placeSent_ = Place{left_, top_};
    AwaitPlace();
}

void TForm::AwaitPlace() {
    awaitedPlace_ = Place{left_, top_};
    passingReports_ = kPassingReports;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    TControl::SetBounds(left, top, width, height);
    // The resize handler runs at once, before the code that changed the size goes on. A size set
    // before it was bound (the layout's) leaves the start size to come at the first show.
    if (resized && OnResize) {
        resizedOnce_ = true;
        OnResize(this);
    }
}

void TForm::TakeShownSize(int cw, int ch) {
    width_ = cw + FrameWidth();
    height_ = ch + FrameHeight();
}

void TForm::QtResized(int cw, int ch) {
    if (cw == ClientWidth() && ch == ClientHeight())
        return;
    // The size the window has, whatever was asked: a window manager may refuse a growth (while
    // the user drags a corner, say).
    width_ = cw + FrameWidth();
    height_ = ch + FrameHeight();
    resizedOnce_ = true;
    if (OnResize)
        RunGuarded([&] { OnResize(this); });
}

void TForm::QtMoved(Place frame) {
    if (awaitedPlace_) {
        // While the window manager frames a window it reports passing places; the place asked
        // for stands until the frame is seen there, or until the reports say it went elsewhere.
        if (frame == *awaitedPlace_ || --passingReports_ <= 0)
            awaitedPlace_.reset();
        if (frame == placeSent_ || awaitedPlace_)
            return;
    }
    placeSent_ = frame;
    left_ = frame.left;
    top_ = frame.top;
}

void TForm::SetVisible(bool v) {
    if (v == visible_)
        return;
    visible_ = v;
    if (v) {
        if (!resizedOnce_) {
            resizedOnce_ = true;
            if (OnResize)
                OnResize(this);
        }
        if (OnShow)
            OnShow(this);
        if (!visible_)
            return;
        ApplyGeometry();
        PlaceForShow();
        widget_->show();
        NotifyPagesShown(this);
    } else {
        if (OnHide)
            OnHide(this);
        widget_->hide();
    }
}

void TForm::SetColor(TColor c) {
    color_ = c;
    Invalidate();
}

void TForm::NotifyPagesShown(TWinControl* w) {
    for (TControl* c : w->Controls()) {
        if (auto* pc = dynamic_cast<TPageControl*>(c))
            pc->WindowShown();
        if (auto* wc = dynamic_cast<TWinControl*>(c))
            NotifyPagesShown(wc);
    }
}

void TForm::Invalidate() {
    FormWidgetOf(widget_)->Invalidate();
}

void TForm::Update() {
    if (widget_->isVisible())
        FormWidgetOf(widget_)->PaintNow();
}

bool TForm::HandleCloseRequest() {
    TCloseAction action = TCloseAction::Hide;
    bool ok = true;
    if (OnClose) {
        ok = false;
        RunGuarded([&] {
            OnClose(this, action);
            ok = true;
        });
    }
    if (!ok || action == TCloseAction::None)
        return false;
    if (Application && Application->MainForm() == this) {
        visible_ = false;
        Application->Terminate();
        return true;
    }
    visible_ = false;
    if (OnHide)
        RunGuarded([&] { OnHide(this); });
    return true;
}

void TForm::Close() {
    if (HandleCloseRequest())
        widget_->hide();
}

void TForm::DoCreate() {
    // The creation handler ends where it failed and the error is shown as any handler's; the
    // window still opens.
    if (OnCreate)
        RunGuarded([&] { OnCreate(this); });
}

TScreen* Screen = new TScreen();

int TScreen::Width() const {
    if (width_ > 0)
        return width_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const {
    if (height_ > 0)
        return height_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

TRect TScreen::WorkArea() const {
    if (width_ > 0 && height_ > 0)
        return {0, 0, width_, height_};
    QScreen* s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void TScreen::SetSizeForTesting(int width, int height) {
    width_ = width;
    height_ = height;
}
