/*
 * Builds the common controls on Qt widgets. The page control keeps its tab bar and page area in a
 * struct hung on its widget's "parts" property. Tab presses (through a filter) and tab-bar changes
 * (through a signal) both end in SetActivePageIndex, and changing_ mutes the signal while the code
 * itself moves the tab. The list view keeps its rows itself and serves them through a table model
 * whose row count moves only on Reset; every edit marks the list dirty, and a single queued Flush
 * per event-loop turn resets the model and restores the selection. The tree view rebuilds its Qt
 * items from a flat list of nodes with levels.
 */
#include "toolkit/comctrls.h"
#include "toolkit/bitmap.h"
#include "toolkit/forms.h"
#include "toolkit/layout.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/qt_text.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

// ---------------------------------------------------------------- page control
namespace {
// Height of the tab strip; the page area and the sheets are placed below it.
constexpr int kTabHeight = 22;

// Takes every mouse press on the tab bar and returns true, so QTabBar never handles the press
// itself. It reports the tab under the point (-1 on the bare bar) and the point in page-control
// coordinates to UserPressedTab.
class TabPressFilter : public QObject {
public:
    TabPressFilter(TPageControl* pc, QTabBar* bar) : QObject(bar), pc_(pc), bar_(bar) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        int idx = bar_->tabAt(p);
        // The bar is a child of the page control's widget, so mapTo gives the point in the
        // coordinates OnMouseDown expects.
        QPoint inPc = bar_->mapTo(pc_->Widget(), p);
        pc_->UserPressedTab(idx, ButtonFrom(me->button()), ShiftFrom(me->modifiers(), me->buttons()),
                            inPc.x(), inPc.y());
        return true;
    }

private:
    TPageControl* pc_;
    QTabBar* bar_;
};

// The bar and the page area of one page control, allocated in its constructor.
struct PageControlWidgets {
    QTabBar* bar;
    QWidget* area;
};
// Only widgets built by TPageControl's constructor carry the "parts" property.
PageControlWidgets* PartsOf(QWidget* w) {
    return static_cast<PageControlWidgets*>(w->property("parts").value<void*>());
}

// True only when the control has a widget and its top-level window is visible; used to hold back
// OnShow and OnHide while the form is hidden.
bool FormShowing(const TControl* c) {
    const QWidget* w = c->Widget();
    return w && w->window() && w->window()->isVisible();
}
} // namespace

// Mouse tracking lets moves arrive with no button held, and the filter routes input to the sheet.
// The background is not filled, so the page area's fill shows through.
TTabSheet::TTabSheet() : TWinControl(new QWidget()) {
    widget_->setAutoFillBackground(false);
    widget_->setMouseTracking(true);
    widget_->installEventFilter(new InputFilter(this, this, widget_));
}

// Linear search of the owner's pages; -1 when the sheet belongs to no page control.
int TTabSheet::PageIndex() const {
    if (!pageControl_)
        return -1;
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Page(i) == this)
            return i;
    return -1;
}

// Any other key is declined, and so is "active" before AddPage, because pageControl_ is still
// null. "active=0" is consumed but changes nothing.
bool TTabSheet::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    // "active=1": the page the layout shows first
    if (key != "active" || !pageControl_)
        return false;
    if (LayoutBool(value))
        pageControl_->SetActivePage(this);
    return true;
}

// Only showing has an effect: a sheet is hidden only by the page control, when another sheet
// becomes active.
void TTabSheet::SetVisible(bool v) {
    if (v && pageControl_)
        pageControl_->SetActivePage(this);
}

TPageControl::TPageControl() : TWinControl(new QWidget()) {
    auto* parts = new PageControlWidgets{new QTabBar(widget_), new QWidget(widget_)};
    widget_->setProperty("parts", QVariant::fromValue<void*>(parts));
    // The struct is not a QObject and has no Qt parent, so it is deleted when the widget's
    // destroyed signal fires.
    QObject::connect(widget_, &QObject::destroyed, [parts] { delete parts; });
    parts->bar->setDrawBase(true);
    parts->bar->setExpanding(false);
    parts->bar->installEventFilter(new TabPressFilter(this, parts->bar));
    // With the bar as context object, the connection ends with the bar.
    QObject::connect(parts->bar, &QTabBar::currentChanged, parts->bar,
                     [this](int i) { UserChangedTab(i); });
    parts->area->setAutoFillBackground(true);
}

QWidget* TPageControl::ClientWidget() const { return PartsOf(widget_)->area; }

void TPageControl::AddPage(TTabSheet* sheet) {
    sheet->pageControl_ = this;
    pages_.push_back(sheet);
    auto* parts = PartsOf(widget_);
    // Adding a tab can make QTabBar emit currentChanged; the flag keeps UserChangedTab from
    // switching pages in the middle of the add.
    changing_ = true;
    parts->bar->addTab(ToQt(sheet->Caption()));
    changing_ = false;
    // The new sheet fills the area at once; ApplyGeometry later insets every sheet by 4 px.
    sheet->Widget()->setGeometry(0, 0, parts->area->width(), parts->area->height());
    // Only the active page is visible. On the first add, active_ is -1, so the sheet starts
    // hidden; the block below then makes it page 0 and shows it, without OnShow. On the second
    // add, 1 == 0 is false, so that sheet stays hidden.
    sheet->Widget()->setVisible(int(pages_.size()) - 1 == active_);
    if (active_ < 0) {
        active_ = 0;
        sheet->Widget()->setVisible(true);
    }
    // Puts the bar's current tab back on active_ while the signal is muted.
    changing_ = true;
    parts->bar->setCurrentIndex(active_);
    changing_ = false;
}

// For example, with width_ 200 and height_ 150: the bar is at (2,0), 196×22; the area at (0,22),
// 200×128; and each sheet at (4,4), 192×120. The max(0, …) terms keep the sizes non-negative for
// tiny controls.
void TPageControl::ApplyGeometry() {
    TControl::ApplyGeometry();
    auto* parts = PartsOf(widget_);
    parts->bar->setGeometry(2, 0, std::max(0, width_ - 4), kTabHeight);
    parts->area->setGeometry(0, kTabHeight, width_, std::max(0, height_ - kTabHeight));
    for (TTabSheet* s : pages_)
        s->Widget()->setGeometry(4, 4, std::max(0, width_ - 8), std::max(0, height_ - kTabHeight - 8));
}

// Takes a point in the page control's coordinates; -1 when no tab is there.
int TPageControl::TabAt(int x, int y) const {
    auto* bar = PartsOf(widget_)->bar;
    return bar->tabAt(bar->mapFrom(widget_, QPoint(x, y)));
}

// A sheet that is not among pages_ changes nothing.
void TPageControl::SetActivePage(TTabSheet* sheet) {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[size_t(i)] == sheet)
            SetActivePageIndex(i);
}

// An index out of range, or the one already active, is ignored, so pressing the current tab raises
// no OnShow or OnHide.
void TPageControl::SetActivePageIndex(int i) {
    if (i < 0 || i >= PageCount() || i == active_)
        return;
    TTabSheet* old = ActivePage();
    TTabSheet* now = pages_[size_t(i)];
    changing_ = true;
    // Clears changing_ on every exit, including an exception from OnShow or OnHide, so the tab
    // signal is never left muted.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{changing_};
    // The new sheet is shown and raised before the old one is hidden, so a page is always on view;
    // OnShow runs before the old sheet's OnHide.
    now->Widget()->setVisible(true);
    now->Widget()->raise();
    // Sheets raise their show and hide events only while the window is on the screen; the index
    // becomes the new one after both handlers have run.
    bool showing = FormShowing(this);
    if (showing && now->OnShow)
        now->OnShow(now);
    if (old) {
        old->Widget()->setVisible(false);
        if (showing && old->OnHide)
            old->OnHide(old);
    }
    active_ = i;
    // changing_ is still set here, so the currentChanged this emits is ignored.
    PartsOf(widget_)->bar->setCurrentIndex(i);
}

// A press beside the tabs (index -1) runs only OnMouseDown. The page switches before OnMouseDown,
// so the handler sees the new ActivePage. Both steps run inside RunGuarded.
void TPageControl::UserPressedTab(int index, TMouseButton button, TShiftState shift, int x, int y) {
    RunGuarded([&] {
        if (index >= 0)
            SetActivePageIndex(index);
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
    });
}

// Gives the active page the OnShow that SetActivePageIndex held back while the window was hidden.
void TPageControl::WindowShown() {
    if (TTabSheet* s = ActivePage(); s && s->OnShow)
        s->OnShow(s);
}

// Handles tab changes that do not come through the press filter, which swallows presses; it is
// ignored while changing_ is set.
void TPageControl::UserChangedTab(int index) {
    if (changing_)
        return;
    RunGuarded([&] { SetActivePageIndex(index); });
}

// ---------------------------------------------------------------- status bar
TStatusBar::TStatusBar() : TControl(new QLabel()) {
    auto* l = static_cast<QLabel*>(widget_);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setIndent(2);
}

// Any panel out of range reads as an empty string.
std::string TStatusBar::PanelText(int panel) const {
    return panel >= 0 && size_t(panel) < panels_.size() ? panels_[size_t(panel)] : std::string();
}

// A negative panel is ignored, and a higher one grows the list with empty texts: SetPanelText(2,
// "x") on an empty bar leaves panels 0 and 1 empty. Only panel 0 reaches the label, so other
// panels change nothing on screen.
void TStatusBar::SetPanelText(int panel, const std::string& text) {
    if (panel < 0)
        return;
    if (size_t(panel) >= panels_.size())
        panels_.resize(size_t(panel) + 1);
    panels_[size_t(panel)] = text;
    static_cast<QLabel*>(widget_)->setText(ToQt(panels_[0]));
}

// ---------------------------------------------------------------- list view
namespace {
// The row count reported to Qt is the snapshot taken at the last Reset, not the live Count, so the
// view never sees rows come or go between resets. data() returns nothing for snapshot rows past
// the current Count.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(TListView* list) : list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        // A valid parent means a child of a row; the table is flat, so it has none.
        return parent.isValid() ? 0 : reported_;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_->ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= list_->Count())
            return {};
        // Column 0 shows the caption and column k shows subItems[k-1]; a missing sub-item shows
        // blank.
        const TListRow& r = list_->Row(index.row());
        int col = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (col == 0)
                return ToQt(r.caption);
            size_t k = size_t(col - 1);
            return k < r.subItems.size() ? ToQt(r.subItems[k]) : QString();
        }
        // An icon appears only in column 0, and only for an image index inside the image list.
        if (role == Qt::DecorationRole && col == 0) {
            TImageList* il = list_->SmallImages();
            if (il && r.imageIndex >= 0 && r.imageIndex < il->Count())
                return QPixmap::fromImage(il->Image(r.imageIndex));
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < list_->ColumnCount())
            return ToQt(list_->Column(section).caption);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only the caption column can be edited, and not when the list is read-only.
        if (index.column() == 0 && !list_->ReadOnly())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // A committed edit of the caption is handed to UserEdited, which stores the text in the row.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 0)
            return false;
        list_->UserEdited(index.row(), FromQt(value.toString()));
        return true;
    }
    // The only place reported_ changes; the begin and end calls make the view drop all rows and
    // query them again.
    void Reset() {
        beginResetModel();
        reported_ = list_->Count();
        endResetModel();
    }

private:
    TListView* list_;
    int reported_ = 0;
};

// A press on no row clears the selection, as the platform's list does.
class EmptyPressFilter : public QObject {
public:
    explicit EmptyPressFilter(QAbstractItemView* view) : QObject(view), view_(view) {}
    // Returns false so the press still goes on to the view and its other filters.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress &&
            !view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid())
            view_->clearSelection();
        return false;
    }

private:
    QAbstractItemView* view_;
};
} // namespace

namespace {
// One counter for the whole process, so revisions are unique across every list and never 0.
uint64_t NextListRevision() {
    static uint64_t last = 0;
    return ++last;
}
} // namespace

// The model is parented to the view, so Qt deletes it along with the view.
struct TListView::Impl {
    QTableView* view;
    ListModel* model;
};

TListView::TListView()
    : TWinControl(new QTableView()), revision_(NextListRevision()),
      impl_(std::make_unique<Impl>()) {
    auto* v = static_cast<QTableView*>(widget_);
    impl_->view = v;
    impl_->model = new ListModel(this);
    impl_->model->setParent(v);
    v->setModel(impl_->model);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of 18 px.
    v->verticalHeader()->setDefaultSectionSize(18);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setSectionsClickable(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on the platform's edit key, or on a click on a row that is already selected.
    v->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    v->setWordWrap(false);
    v->setIconSize(QSize(16, 16));
    v->setShowGrid(true);
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v, [this](int c) {
        if (OnColumnClick)
            RunGuarded([&] { OnColumnClick(this, c); });
    });
    // The selected row and the focused row differ: focus alone (the first Tab into the list)
    // makes a row current without selecting it.
    QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, v,
                     [this](const QModelIndex& cur) {
                         // While dirty_ is set, the view still holds the stale model, so its
                         // signals are ignored until Flush.
                         if (!dirty_ && cur.isValid())
                             focused_ = cur.row();
                     });
    // Selection is single, so the first selected row (or -1) is the whole selection.
    QObject::connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, v, [this, v] {
        QModelIndexList rows = v->selectionModel()->selectedRows();
        UserSelected(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(v, &QAbstractItemView::doubleClicked, v, [this](const QModelIndex&) {
        if (OnDblClick)
            RunGuarded([this] { OnDblClick(this); });
    });
    // Keys are read from the view, which takes focus, and mouse input from the viewport, where the
    // rows are drawn; clicks are reported on release.
    auto* keys = new InputFilter(this, this, v);
    keys->mouse = false;
    v->installEventFilter(keys);
    auto* clicks = new InputFilter(this, nullptr, v->viewport());
    clicks->clickOnRelease = true;
    v->viewport()->installEventFilter(clicks);
    // Installed last so that it runs first: mouse handlers see the selection after the press.
    v->viewport()->installEventFilter(new EmptyPressFilter(v));
    // Tab leaves the list for the next control instead of moving between cells.
    v->setTabKeyNavigation(false);
    color_ = clWindow;
}

TListView::~TListView() {
    // The view stays in its window a little longer and must stop asking this list for rows.
    QObject::disconnect(impl_->view->selectionModel(), nullptr, impl_->view, nullptr);
    impl_->view->setModel(nullptr);
}

QWidget* TListView::View() const { return impl_->view; }

// Resetting the model makes the view read the new column count before the columns are sized.
void TListView::SetColumns(const std::vector<TListColumn>& columns) {
    columns_ = columns;
    impl_->model->Reset();
    ApplyGeometry();
}

// For example, with width_ 300, one fixed column of 100 and two auto columns: spare = max(40,
// 300-100-20) = 180, so each auto column gets 90. The floor of 40 keeps auto columns from
// collapsing, and max(1, autos) avoids a division by zero.
void TListView::ApplyGeometry() {
    TControl::ApplyGeometry();
    auto* h = impl_->view->horizontalHeader();
    int fixed = 0, autos = 0;
    for (const auto& c : columns_)
        c.autoSize ? ++autos : fixed += c.width;
    int spare = std::max(40, width_ - fixed - 20);
    for (int i = 0; i < ColumnCount(); ++i) {
        const auto& c = columns_[size_t(i)];
        h->resizeSection(i, c.autoSize ? spare / std::max(1, autos) : c.width);
    }
}

// Queues at most one Flush per event-loop turn; later calls before it runs only set dirty_. The
// call is tied to the view, so it is dropped if the view is gone.
void TListView::Changed() {
    dirty_ = true;
    if (flushQueued_)
        return;
    flushQueued_ = true;
    // One screen update for everything a handler changed.
    QMetaObject::invokeMethod(impl_->view, [this] { Flush(); }, Qt::QueuedConnection);
}

// Changes to row content take a new revision; changes to the selection alone (SetItemIndex) call
// Changed without one.
void TListView::RowsChanged() {
    revision_ = NextListRevision();
    Changed();
}

// Resets the model so the view reads the new count and rows, then selects selected_ with the
// selection signals blocked, so UserSelected and the current-row handler do not run. With
// selected_ at -1, the reset already leaves no selection.
void TListView::Flush() {
    flushQueued_ = false;
    if (!dirty_)
        return;
    dirty_ = false;
    impl_->model->Reset();
    if (selected_ >= 0 && selected_ < Count()) {
        QSignalBlocker block(impl_->view->selectionModel());
        impl_->view->selectionModel()->setCurrentIndex(
            impl_->model->index(selected_, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// Marks the list changed before returning the reference the caller edits in place. at() throws
// std::out_of_range for a bad index after the list is already marked changed.
TListRow& TListView::MutableRow(int i) {
    RowsChanged();
    return rows_.at(size_t(i));
}

// Returns the index of the new row.
int TListView::Add(TListRow row) {
    rows_.push_back(std::move(row));
    RowsChanged();
    return int(rows_.size()) - 1;
}

// Indexes past the removed row shift down: with selected_ at 5, Delete(2) makes it 4, while
// Delete(5) makes it -1. focused_ follows the same rule.
void TListView::Delete(int i) {
    if (i < 0 || i >= Count())
        return;
    rows_.erase(rows_.begin() + i);
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    if (focused_ == i)
        focused_ = -1;
    else if (focused_ > i)
        --focused_;
    RowsChanged();
}

void TListView::Clear() {
    rows_.clear();
    selected_ = focused_ = -1;
    RowsChanged();
}

// The selection is kept by index while it is still in range: with selected_ at 7 and five new
// rows, it becomes -1.
void TListView::ReplaceRows(std::vector<TListRow> rows) {
    rows_ = std::move(rows);
    if (selected_ >= Count())
        selected_ = -1;
    if (focused_ >= Count())
        focused_ = -1;
    RowsChanged();
}

// Hands the row vector to the caller and marks the list changed.
std::vector<TListRow> TListView::TakeRows() {
    RowsChanged();
    return std::move(rows_);
}

// An index out of range clears the selection; a valid one also moves the focus. No event is
// raised.
void TListView::SetItemIndex(int i) {
    selected_ = (i >= 0 && i < Count()) ? i : -1;
    if (selected_ >= 0)
        focused_ = selected_;
    Changed();
}

// Ignored while dirty_, because the coming Flush sets the view's selection from selected_. A
// deselection (-1) leaves focused_ unchanged.
void TListView::UserSelected(int row) {
    if (dirty_)
        return;
    selected_ = row;
    if (row >= 0)
        focused_ = row;
}

// The view already shows the edited text, so the row is updated and given a new revision without
// queuing a model reset; OnEdited runs afterwards.
void TListView::UserEdited(int row, const std::string& text) {
    if (row < 0 || row >= Count())
        return;
    rows_[size_t(row)].caption = text;
    revision_ = NextListRevision();
    if (OnEdited)
        RunGuarded([&] { OnEdited(this, row, text); });
}

// A repaint makes data() fetch the icons again from the new list.
void TListView::SetSmallImages(TImageList* list) {
    images_ = list;
    impl_->view->viewport()->update();
}

void TListView::SetGridLines(bool on) {
    grid_ = on;
    impl_->view->setShowGrid(on);
}

void TListView::SetFlatScrollBars(bool on) {
    flat_ = on;
    const char* flatStyle = "QScrollBar { border: none; background: palette(window); }"
                            "QScrollBar::handle { background: palette(mid); border: none; }";
    // An empty style sheet restores the default scroll bars.
    impl_->view->verticalScrollBar()->setStyleSheet(on ? flatStyle : "");
    impl_->view->horizontalScrollBar()->setStyleSheet(on ? flatStyle : "");
}

bool TListView::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "columns") {
        // "caption":width, ... ; width "auto" shares what the others leave
        std::vector<TListColumn> cols;
        for (const auto& item : ParseLayoutList(value)) {
            // Splits at the last colon, so "a:b:80" gives the caption "a:b"; an item with no colon
            // becomes an auto column.
            auto colon = item.rfind(':');
            TListColumn c;
            c.caption = item.substr(0, colon);
            std::string w = colon == std::string::npos ? "auto" : item.substr(colon + 1);
            c.autoSize = w == "auto";
            c.width = c.autoSize ? 0 : LayoutInt(w);
            cols.push_back(c);
        }
        SetColumns(cols);
    } else if (key == "gridlines")
        SetGridLines(LayoutBool(value));
    else if (key == "flat")
        SetFlatScrollBars(LayoutBool(value));
    else if (key == "readonly")
        SetReadOnly(LayoutBool(value));
    else if (key == "border")
        impl_->view->setFrameShape(LayoutBool(value) ? QFrame::StyledPanel : QFrame::NoFrame);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- tree view
struct TTreeView::Impl {
    QTreeWidget* tree;
    std::vector<QTreeWidgetItem*> items;
};

TTreeView::TTreeView() : TWinControl(new QTreeWidget()), impl_(std::make_unique<Impl>()) {
    auto* t = static_cast<QTreeWidget*>(widget_);
    impl_->tree = t;
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setIndentation(indent_);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Maps the Qt item back to a node index by linear search; null, or an item not found, gives
    // -1.
    QObject::connect(t, &QTreeWidget::currentItemChanged, t, [this](QTreeWidgetItem* cur) {
        int idx = -1;
        for (size_t i = 0; i < impl_->items.size(); ++i)
            if (impl_->items[i] == cur)
                idx = int(i);
        UserSelected(idx);
    });
    WatchInput(t);
    color_ = clWindow;
}

TTreeView::~TTreeView() = default;

// Signals are blocked, so rebuilding raises no OnChange, and the selection returns to -1 silently.
// The stack holds the last item at each depth: for levels 0,1,2,1 as A,B,C,D, B goes under A, C
// under B, and D is trimmed back to [A] and goes under A. A node more than one level below its
// predecessor is attached to the deepest open item.
void TTreeView::SetNodes(const std::vector<Node>& nodes) {
    nodes_ = nodes;
    auto* t = impl_->tree;
    QSignalBlocker block(t);
    t->clear();
    impl_->items.clear();
    std::vector<QTreeWidgetItem*> stack;
    for (const auto& n : nodes) {
        QTreeWidgetItem* item;
        stack.resize(std::min(stack.size(), size_t(n.level)));
        if (stack.empty())
            item = new QTreeWidgetItem(t);
        else
            item = new QTreeWidgetItem(stack.back());
        item->setText(0, ToQt(n.caption));
        stack.push_back(item);
        impl_->items.push_back(item);
    }
    t->collapseAll();
    t->setCurrentItem(nullptr);
    t->clearSelection();
    selected_ = -1;
    // The items are new, so their icons must be set again.
    UpdateIcons();
}

// setCurrentItem triggers UserSelected through the signal; UserSelected ignores repeats, so the
// extra call for a cleared selection raises OnChange at most once.
void TTreeView::SetSelected(int idx) {
    QTreeWidgetItem* item =
        idx >= 0 && size_t(idx) < impl_->items.size() ? impl_->items[size_t(idx)] : nullptr;
    impl_->tree->setCurrentItem(item);
    if (!item)
        UserSelected(-1);
}

// OnChange runs only when the index really changes.
void TTreeView::UserSelected(int idx) {
    if (idx == selected_)
        return;
    selected_ = idx;
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

// at() throws std::out_of_range for an index outside the nodes.
bool TTreeView::Expanded(int idx) const { return impl_->items.at(size_t(idx))->isExpanded(); }
void TTreeView::SetExpanded(int idx, bool on) { impl_->items.at(size_t(idx))->setExpanded(on); }

void TTreeView::SetImages(TImageList* list) {
    images_ = list;
    UpdateIcons();
}

// Needs at least two images: picture 0 for top-level nodes and picture 1 for deeper ones. With
// fewer images, the existing icons stay. nodes_ and the items are built together in SetNodes, so
// their indexes match.
void TTreeView::UpdateIcons() {
    if (!images_ || images_->Count() < 2)
        return;
    QPixmap top = QPixmap::fromImage(images_->Image(0));
    QPixmap sub = QPixmap::fromImage(images_->Image(1));
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Every node shows picture 0 while it is selected.
        QIcon icon;
        icon.addPixmap(nodes_[i].level == 0 ? top : sub, QIcon::Normal);
        icon.addPixmap(top, QIcon::Selected);
        impl_->items[i]->setIcon(0, icon);
    }
}

bool TTreeView::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "nodes") {
        // one entry per node, ">" in front of a caption for each level below the top
        std::vector<Node> nodes;
        // For example, the entries "Root", ">Child" and ">>Leaf" give levels 0, 1 and 2.
        for (auto s : ParseLayoutList(value)) {
            Node n;
            while (!s.empty() && s[0] == '>') {
                ++n.level;
                s.erase(0, 1);
            }
            n.caption = s;
            nodes.push_back(n);
        }
        SetNodes(nodes);
    } else if (key == "indent") {
        indent_ = LayoutInt(value);
        impl_->tree->setIndentation(indent_);
    } else if (key == "hottrack") {
        hotTrack_ = LayoutBool(value);
        // Hover styling needs mouse tracking, so moves arrive with no button held.
        impl_->tree->setMouseTracking(hotTrack_);
        impl_->tree->setStyleSheet(hotTrack_ ? "QTreeView::item:hover { color: #0000ff; }" : "");
    } else
        return false;
    return true;
}
