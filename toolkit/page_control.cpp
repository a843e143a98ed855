// The page control and its tab sheets.
#include "toolkit/page_control.h"
#include "qt_access_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/forms.h"
#include "toolkit/layout.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QRect>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr int kTabHeight = 22;
constexpr int kSheetMargin = 4; // between the page area's edge and a sheet

} // namespace

namespace toolkit_qt {
class TabPressFilter : public QObject {
public:
    TabPressFilter(TPageControl* pc, QTabBar* bar) : QObject(bar), pc_(pc), bar_(bar) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        int idx = bar_->tabAt(p);
        QPoint inPc = bar_->mapTo(toolkit_qt::QtAccess::Widget(*pc_), p);
        pc_->UserPressedTab(idx, ButtonFrom(me->button()),
                            ShiftFrom(me->modifiers(), me->buttons()), inPc.x(), inPc.y());
        return true;
    }

private:
    TPageControl* pc_;
    QTabBar* bar_;
};
} // namespace toolkit_qt

namespace {
using toolkit_qt::TabPressFilter;

// Where a sheet sits in the page area of a page control of that size, from its addition on.
QRect SheetPlace(int width, int height) {
    return QRect(kSheetMargin, kSheetMargin, std::max(0, width - 2 * kSheetMargin),
                 std::max(0, height - kTabHeight - 2 * kSheetMargin));
}

bool FormShowing(const TControl* c) {
    const QWidget* w = toolkit_qt::QtAccess::Widget(*c);
    return w && w->window() && w->window()->isVisible();
}

bool TakesTab(const QWidget* w) {
    return w->focusPolicy() & Qt::TabFocus;
}

// A widget that Tab stops at inside `area`, not a part of another one (a spin edit's field).
bool StopInside(const QWidget* area, const QWidget* w) {
    if (!TakesTab(w) || !area->isAncestorOf(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != area; p = p->parentWidget())
        if (TakesTab(p))
            return false;
    return true;
}
} // namespace

// The page control's two Qt parts (children of its widget, which owns them).
struct TPageControl::Impl {
    QTabBar* bar = nullptr;
    QWidget* area = nullptr;
};

TTabSheet::TTabSheet() : TWinControl(new QWidget()) {
    widget_->setAutoFillBackground(false);
    widget_->setMouseTracking(true);
    widget_->installEventFilter(new InputFilter(this, this, widget_));
}

bool TTabSheet::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    // "active=1": the page the layout shows first
    if (key != "active" || !pageControl_)
        return false;
    if (LayoutBool(value))
        pageControl_->SetActivePage(this);
    return true;
}

void TTabSheet::SetVisible(bool v) {
    if (v && pageControl_)
        pageControl_->SetActivePage(this);
}

TPageControl::TPageControl() : TWinControl(new QWidget()), impl_(std::make_unique<Impl>()) {
    impl_->bar = new QTabBar(widget_);
    impl_->area = new QWidget(widget_);
    Impl* parts = impl_.get();
    parts->bar->setDrawBase(true);
    parts->bar->setExpanding(false);
    parts->bar->installEventFilter(new TabPressFilter(this, parts->bar));
    QObject::connect(parts->bar, &QTabBar::currentChanged, parts->bar,
                     [this](int i) { UserChangedTab(i); });
    parts->area->setAutoFillBackground(true);
    // Ctrl+Tab and Ctrl+PageDown show the next tab, Ctrl+Shift+Tab and Ctrl+PageUp the one
    // before, wherever the focus is in the window. Window systems give Shift+Tab as Tab or as
    // Backtab; a press that matches both comes as ambiguous, and still makes one step.
    const std::pair<QList<QKeySequence>, int> steps[] = {
        {{Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown}, 1},
        {{Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
          Qt::CTRL | Qt::Key_PageUp},
         -1}};
    for (const auto& [keys, by] : steps) {
        auto* shortcut = new QShortcut(widget_);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        auto step = [this, by = by] { UserSteppedTab(by); };
        QObject::connect(shortcut, &QShortcut::activated, widget_, step);
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, widget_, step);
    }
}

TPageControl::~TPageControl() = default;

QWidget* TPageControl::ClientWidget() const {
    return impl_->area;
}

void TPageControl::AddPage(TTabSheet* sheet) {
    sheet->pageControl_ = this;
    pages_.push_back(sheet);
    Impl* parts = impl_.get();
    changing_ = true;
    parts->bar->addTab(ToQt(sheet->Caption()));
    changing_ = false;
    sheet->widget_->setGeometry(SheetPlace(width_, height_));
    sheet->widget_->setVisible(int(pages_.size()) - 1 == active_);
    if (active_ < 0) {
        active_ = 0;
        sheet->widget_->setVisible(true);
    }
    changing_ = true;
    parts->bar->setCurrentIndex(active_);
    changing_ = false;
}

void TPageControl::ApplyGeometry() {
    TControl::ApplyGeometry();
    Impl* parts = impl_.get();
    parts->bar->setGeometry(2, 0, std::max(0, width_ - 4), kTabHeight);
    parts->area->setGeometry(0, kTabHeight, width_, std::max(0, height_ - kTabHeight));
    for (TTabSheet* s : pages_)
        s->widget_->setGeometry(SheetPlace(width_, height_));
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[size_t(i)] == sheet)
            SetActivePageIndex(i);
}

void TPageControl::SetActivePageIndex(int i) {
    if (i < 0 || i >= PageCount() || i == active_)
        return;
    TTabSheet* old = ActivePage();
    TTabSheet* now = pages_[size_t(i)];
    changing_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{changing_};
    // However the handlers end, the change ends with the new sheet alone shown and the index
    // and the strip on it; a handler that raised runs no further handler.
    auto commit = [&] {
        if (old)
            old->widget_->setVisible(false);
        active_ = i;
        impl_->bar->setCurrentIndex(i);
    };
    now->widget_->setVisible(true);
    now->widget_->raise();
    // Sheets raise their show and hide events only while the window is on the screen; the index
    // becomes the new one after both handlers have run.
    const bool showing = FormShowing(this);
    try {
        if (showing && now->OnShow)
            now->OnShow(now);
        if (old) {
            old->widget_->setVisible(false);
            if (showing && old->OnHide)
                old->OnHide(old);
        }
    } catch (...) {
        commit();
        throw;
    }
    commit();
}

void TPageControl::UserPressedTab(int index, TMouseButton button, TShiftState shift, int x, int y) {
    RunGuarded([&] {
        if (index >= 0)
            SetActivePageIndex(index);
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
    });
}

void TPageControl::WindowShown() {
    if (TTabSheet* s = ActivePage(); s && s->OnShow)
        s->OnShow(s);
}

void TPageControl::UserChangedTab(int index) {
    if (changing_)
        return;
    RunGuarded([&] { SetActivePageIndex(index); });
}

void TPageControl::UserSteppedTab(int by) {
    if (PageCount() == 0)
        return;
    const int n = PageCount();
    RunGuarded([&] { SetActivePageIndex(((std::max(active_, 0) + by) % n + n) % n); });
}

void TPageControl::PutPagesAfterStripInTabOrder() {
    // The strip keeps its place; the controls of the pages follow it, in their own order, so Tab
    // leads from the strip into the page shown (the other pages' controls are hidden).
    QWidget* window = widget_->window();
    QWidget* last = impl_->bar; // with the strip's scroll buttons
    while (impl_->bar->isAncestorOf(last->nextInFocusChain()))
        last = last->nextInFocusChain();
    std::vector<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (StopInside(impl_->area, w))
            stops.push_back(w);
    for (QWidget* w : stops) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}
