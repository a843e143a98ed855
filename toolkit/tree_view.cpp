// The tree of fixed nodes.
#include "toolkit/tree_view.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/forms.h"
#include "toolkit/image_list.h"
#include "toolkit/layout.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

// items holds one QTreeWidgetItem per entry of nodes_, in the same order, so an absolute index
// maps to its item by position.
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
    // The current item is mapped back to its absolute index by a linear search; a null item, or
    // one not in the list, gives -1.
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

void TTreeView::SetNodes(const std::vector<Node>& nodes) {
    nodes_ = nodes;
    auto* t = impl_->tree;
    // Signals are blocked while the tree is rebuilt, so clearing it reaches no handler; selected_
    // is reset to -1 below instead.
    QSignalBlocker block(t);
    t->clear();
    impl_->items.clear();
    std::vector<QTreeWidgetItem*> stack;
    for (const auto& n : nodes) {
        QTreeWidgetItem* item;
        // stack holds the chain of open parents. Trimming it to the node's level makes the node a
        // child of the last item one level up. For levels 0,1,2,1, the fourth node trims the stack
        // to one item and becomes a child of the first. The stack is only trimmed, never padded,
        // so a jump from 0 to 2 attaches the node to the deepest item so far.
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
    UpdateIcons();
}

void TTreeView::SetSelected(int idx) {
    // An index out of range clears the current item.
    QTreeWidgetItem* item =
        idx >= 0 && size_t(idx) < impl_->items.size() ? impl_->items[size_t(idx)] : nullptr;
    impl_->tree->setCurrentItem(item);
    // The direct call sets -1 even when setCurrentItem emits nothing; a repeated -1 is ignored by
    // UserSelected.
    if (!item)
        UserSelected(-1);
}

void TTreeView::UserSelected(int idx) {
    // OnChange runs only when the index really changes, whether the user or SetSelected moved it.
    if (idx == selected_)
        return;
    selected_ = idx;
    if (OnChange)
        RunGuarded([this] { OnChange(this); });
}

bool TTreeView::Expanded(int idx) const {
    // at() throws std::out_of_range for a bad index.
    return impl_->items.at(size_t(idx))->isExpanded();
}
void TTreeView::SetExpanded(int idx, bool on) {
    impl_->items.at(size_t(idx))->setExpanded(on);
}

void TTreeView::SetImages(TImageList* list) {
    images_ = list;
    UpdateIcons();
}

void TTreeView::UpdateIcons() {
    // Icons need two pictures: picture 0 for top-level nodes and picture 1 for the rest. With
    // fewer than two nothing changes, and icons set earlier stay.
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
        // Each entry is copied, so erasing its '>' signs leaves the list intact; "Intro", ">Setup"
        // and ">>Disk" give levels 0, 1 and 2.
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
        impl_->tree->setMouseTracking(hotTrack_);
        // Turning hot tracking off clears the tree's whole style sheet.
        impl_->tree->setStyleSheet(hotTrack_ ? "QTreeView::item:hover { color: #0000ff; }" : "");
    } else
        return false;
    return true;
}
