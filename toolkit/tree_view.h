#pragma once
// The tree view of the help topics.
#include "toolkit/controls.h"

#include <string>
#include <vector>

class TImageList;

// A tree of fixed nodes from the layout.
class TTreeView : public TWinControl {
public:
    TTreeView();
    ~TTreeView() override;
    struct Node {
        std::string caption;
        int level = 0;
    };
    void SetNodes(const std::vector<Node>& nodes);
    int NodeCount() const { return int(nodes_.size()); }
    const Node& NodeAt(int absoluteIndex) const { return nodes_.at(size_t(absoluteIndex)); }
    // Absolute index (all nodes counted in tree order) of the selected node, -1 for none.
    int Selected() const { return selected_; }
    void SetSelected(int absoluteIndex);
    bool Expanded(int absoluteIndex) const;
    void SetExpanded(int absoluteIndex, bool on);
    void SetImages(TImageList* list);
    TNotifyEvent OnChange;
    int Indent() const { return indent_; }
    bool HotTrack() const { return hotTrack_; }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    void UserSelected(int absoluteIndex);
    void UpdateIcons();
    std::vector<Node> nodes_;
    int selected_ = -1, indent_ = 19;
    bool hotTrack_ = false;
    TImageList* images_ = nullptr;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
