// The report-style list over a plain vector of rows.
#include "toolkit/list_view.h"
#include "long_line_p.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/forms.h"
#include "toolkit/image_list.h"
#include "toolkit/layout.h"
#include "toolkit/shown_text.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

namespace toolkit_qt {
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(TListView* list) : list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : reported_;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_->ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= list_->Count())
            return {};
        const TListRow& r = list_->Row(index.row());
        int col = index.column();
        // Shown cut; the editor of a caption takes it whole from the row (RowCaption).
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (col == 0)
                return ToQt(ShownText(r.caption));
            size_t k = size_t(col - 1);
            return k < r.subItems.size() ? ToQt(ShownText(r.subItems[k])) : QString();
        }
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
        if (index.column() == 0 && !list_->ReadOnly())
            f |= Qt::ItemIsEditable;
        return f;
    }
    std::string RowCaption(int row) const {
        return row >= 0 && row < list_->Count() ? list_->Row(row).caption : std::string();
    }
    void CaptionEdited(int row, const std::string& text) { list_->UserEdited(row, text); }
    void Reset() {
        beginResetModel();
        reported_ = list_->Count();
        endResetModel();
    }

private:
    TListView* list_;
    int reported_ = 0;
};
} // namespace toolkit_qt

namespace {
using toolkit_qt::ListModel;

// No full-row selection: the highlight and the focus frame sit on the row's first cell only. Which
// clicks select a row stays the view's (anywhere in the row).
class FirstCellHighlight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        if (index.column() != 0) {
            // The view has already laid the row's highlight under the cell: cover it again.
            if (opt.state & QStyle::State_Selected) {
                QPalette::ColorGroup cg =
                    (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
                painter->fillRect(opt.rect, opt.palette.brush(cg, QPalette::Base));
            }
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
            // The focus frame of the current row, whichever of its cells was clicked.
            QModelIndex cur = view->currentIndex();
            if (view->hasFocus() && cur.isValid() && cur.row() == index.row())
                opt.state |= QStyle::State_HasFocus;
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // A caption is edited whole, however long: the cell shows it cut.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(e->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, e));
        new LongLineText(e);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* text = LongLineText::Of(editor))
            text->SetText(static_cast<const ListModel*>(index.model())->RowCaption(index.row()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* text = LongLineText::Of(editor))
            static_cast<ListModel*>(model)->CaptionEdited(index.row(), text->Text());
    }
};

// A list of rows: Home and End go to the first and the last row, as Ctrl+Home and Ctrl+End do
// (a table's own go to the first and the last cell of the row).
class RowTable : public QTableView {
protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

// A press below the last row (on no row) clears the selection.
class EmptyPressFilter : public QObject {
public:
    explicit EmptyPressFilter(QAbstractItemView* view) : QObject(view), view_(view) {}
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
uint64_t NextListRevision() {
    static uint64_t last = 0;
    return ++last;
}
} // namespace

struct TListView::Impl {
    QTableView* view;
    ListModel* model;
};

TListView::TListView()
    : TWinControl(new RowTable()), revision_(NextListRevision()), impl_(std::make_unique<Impl>()) {
    auto* v = static_cast<QTableView*>(widget_);
    impl_->view = v;
    impl_->model = new ListModel(this);
    impl_->model->setParent(v);
    v->setModel(impl_->model);
    v->setItemDelegate(new FirstCellHighlight(v));
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(18);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setSectionsClickable(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    v->setWordWrap(false);
    v->setIconSize(QSize(16, 16));
    v->setShowGrid(true);
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v, [this](int c) {
        if (OnColumnClick)
            RunGuarded([&] { OnColumnClick(this, c); });
    });
    QObject::connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, v, [this, v] {
        QModelIndexList rows = v->selectionModel()->selectedRows();
        UserSelected(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(v, &QAbstractItemView::doubleClicked, v, [this](const QModelIndex&) {
        if (OnDblClick)
            RunGuarded([this] { OnDblClick(this); });
    });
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

void TListView::SetColumns(const std::vector<TListColumn>& columns) {
    columns_ = columns;
    impl_->model->Reset();
    ApplyGeometry();
}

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

void TListView::Changed() {
    dirty_ = true;
    if (flushQueued_)
        return;
    flushQueued_ = true;
    // One screen update for everything a handler changed.
    QMetaObject::invokeMethod(
        impl_->view, [this] { Flush(); }, Qt::QueuedConnection);
}

void TListView::RowsChanged() {
    revision_ = NextListRevision();
    Changed();
}

void TListView::Flush() {
    flushQueued_ = false;
    if (!dirty_)
        return;
    dirty_ = false;
    impl_->model->Reset();
    if (selected_ >= 0 && selected_ < Count()) {
        QSignalBlocker block(impl_->view->selectionModel());
        impl_->view->selectionModel()->setCurrentIndex(impl_->model->index(selected_, 0),
                                                       QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    }
}

TListRow& TListView::MutableRow(int i) {
    RowsChanged();
    return rows_.at(size_t(i));
}

int TListView::Add(TListRow row) {
    rows_.push_back(std::move(row));
    RowsChanged();
    return int(rows_.size()) - 1;
}

void TListView::Delete(int i) {
    if (i < 0 || i >= Count())
        return;
    rows_.erase(rows_.begin() + i);
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    RowsChanged();
}

void TListView::Clear() {
    rows_.clear();
    selected_ = -1;
    RowsChanged();
}

void TListView::ReplaceRows(std::vector<TListRow> rows) {
    rows_ = std::move(rows);
    if (selected_ >= Count())
        selected_ = -1;
    RowsChanged();
}

std::vector<TListRow> TListView::TakeRows() {
    RowsChanged();
    return std::move(rows_);
}

void TListView::SetItemIndex(int i) {
    selected_ = (i >= 0 && i < Count()) ? i : -1;
    Changed();
}

void TListView::UserSelected(int row) {
    if (dirty_)
        return;
    selected_ = row;
}

void TListView::UserEdited(int row, const std::string& text) {
    if (row < 0 || row >= Count())
        return;
    rows_[size_t(row)].caption = text;
    revision_ = NextListRevision();
    if (OnEdited)
        RunGuarded([&] { OnEdited(this, row, text); });
}

void TListView::SetSmallImages(TImageList* list) {
    images_ = list;
    impl_->view->viewport()->update();
}

void TListView::SetGridLines(bool on) {
    grid_ = on;
    impl_->view->setShowGrid(on);
}

namespace {
// A bar with a style sheet is drawn wholly by the style-sheet style, which lays out only the
// parts that have rules: the margins keep the thumb's travel off the arrow buttons that sit in
// them. That style draws no arrow glyph of its own, so each arrow is a border triangle: one
// coloured edge between two edges in the button's colour (a transparent one would give a bar).
// A pressed button is darker than the thumb, so the two stay apart when they meet.
const char* const kFlatScrollBar =
    "QScrollBar { border: none; background: palette(window); }"
    "QScrollBar:vertical { width: 16px; margin: 16px 0; }"
    "QScrollBar:horizontal { height: 16px; margin: 0 16px; }"
    "QScrollBar::handle { background: palette(mid); border: none; }"
    "QScrollBar::handle:vertical { min-height: 8px; }"
    "QScrollBar::handle:horizontal { min-width: 8px; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
    "QScrollBar::add-line, QScrollBar::sub-line {"
    " border: none; background: palette(button); subcontrol-origin: margin; }"
    "QScrollBar::add-line:pressed, QScrollBar::sub-line:pressed { background: palette(dark); }"
    "QScrollBar::sub-line:vertical { height: 16px; subcontrol-position: top; }"
    "QScrollBar::add-line:vertical { height: 16px; subcontrol-position: bottom; }"
    "QScrollBar::sub-line:horizontal { width: 16px; subcontrol-position: left; }"
    "QScrollBar::add-line:horizontal { width: 16px; subcontrol-position: right; }"
    "QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow,"
    " QScrollBar::right-arrow { width: 0; height: 0; border: 4px solid palette(button); }"
    "QScrollBar::up-arrow:pressed, QScrollBar::down-arrow:pressed {"
    " border-left-color: palette(dark); border-right-color: palette(dark); }"
    "QScrollBar::left-arrow:pressed, QScrollBar::right-arrow:pressed {"
    " border-top-color: palette(dark); border-bottom-color: palette(dark); }"
    "QScrollBar::up-arrow { border-top-width: 0; border-bottom-color: palette(window-text); }"
    "QScrollBar::down-arrow { border-bottom-width: 0; border-top-color: palette(window-text); }"
    "QScrollBar::left-arrow { border-left-width: 0; border-right-color: palette(window-text); }"
    "QScrollBar::right-arrow { border-right-width: 0; border-left-color: palette(window-text); }";
} // namespace

void TListView::SetFlatScrollBars(bool on) {
    flat_ = on;
    for (QScrollBar* bar : {impl_->view->verticalScrollBar(), impl_->view->horizontalScrollBar()})
        bar->setStyleSheet(on ? kFlatScrollBar : "");
}

bool TListView::ApplyLayoutSetting(const std::string& key, const std::string& value) {
    if (key == "columns") {
        // "caption":width, ... ; width "auto" shares what the others leave
        std::vector<TListColumn> cols;
        for (const auto& item : ParseLayoutList(value)) {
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
