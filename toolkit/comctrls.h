#pragma once
// The common controls: page control with tab sheets, status bar, report-style list view and
// tree view.
#include "toolkit/controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TImageList;
namespace toolkit_qt {
class ListModel;
class TabPressFilter;
} // namespace toolkit_qt
class TPageControl;

class TTabSheet : public TWinControl {
public:
    TTabSheet();
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c) { caption_ = c; }
    void ApplyLayoutText(const std::string& text) override { SetCaption(text); }
    TPageControl* PageControl() const { return pageControl_; }
    // Showing a sheet from code makes it the active page.
    void SetVisible(bool v) override;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    void ApplyGeometry() override {}
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    std::string caption_;
    TPageControl* pageControl_ = nullptr;
    friend class TPageControl;
};

class TPageControl : public TWinControl {
public:
    TPageControl();
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Page(int i) const { return pages_.at(size_t(i)); }
    int ActivePageIndex() const { return active_; }
    TTabSheet* ActivePage() const { return active_ >= 0 ? pages_[size_t(active_)] : nullptr; }
    // A change of tab: the new sheet's OnShow, then the old sheet's OnHide, then the new index.
    void SetActivePageIndex(int i);
    void SetActivePage(TTabSheet* sheet);
    void AddPage(TTabSheet* sheet);
    void ApplyGeometry() override;

private:
    QWidget* ClientWidget() const override;
    void UserPressedTab(int index, TMouseButton button, TShiftState shift, int x, int y);
    void UserChangedTab(int index);
    // The window came on the screen: the active sheet is shown now.
    void WindowShown();
    friend class TForm;
    friend class toolkit_qt::TabPressFilter;
    std::vector<TTabSheet*> pages_;
    int active_ = -1;
    bool changing_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TStatusBar : public TControl {
public:
    TStatusBar();
    std::string PanelText(int panel) const;
    void SetPanelText(int panel, const std::string& text);

private:
    std::vector<std::string> panels_{std::string()};
};

struct TListColumn {
    std::string caption;
    int width = 50;
    bool autoSize = false;
};

// One row as the list holds it: picture index, caption and sub-items.
struct TListRow {
    int imageIndex = -1;
    std::string caption;
    std::vector<std::string> subItems;
};

// A report-style list over a plain vector of rows, fast at 65535 rows: appends made while a
// handler runs reach the screen as one change.
class TListView : public TWinControl {
public:
    TListView();
    ~TListView() override;

    void SetColumns(const std::vector<TListColumn>& columns);
    int ColumnCount() const { return int(columns_.size()); }
    const TListColumn& Column(int i) const { return columns_.at(size_t(i)); }

    int Count() const { return int(rows_.size()); }
    const TListRow& Row(int i) const { return rows_.at(size_t(i)); }
    TListRow& MutableRow(int i); // marks the row changed
    // Appends a row; returns its index.
    int Add(TListRow row);
    void Delete(int i);
    void Clear();
    // Hands the list a whole new set of rows in one change.
    void ReplaceRows(std::vector<TListRow> rows);
    std::vector<TListRow> TakeRows();
    // A stamp that changes with every change of the rows (not of the selection) and is never
    // shared by two lists: equal stamps mean the very same rows as when the stamp was read.
    uint64_t Revision() const { return revision_; }

    // -1 when no row is selected.
    int ItemIndex() const { return selected_; }
    void SetItemIndex(int i);

    void SetSmallImages(TImageList* list);
    TImageList* SmallImages() const { return images_; }
    void SetLargeImages(TImageList* list) { largeImages_ = list; }
    TImageList* LargeImages() const { return largeImages_; }
    bool GridLines() const { return grid_; }
    void SetGridLines(bool on);
    bool FlatScrollBars() const { return flat_; }
    void SetFlatScrollBars(bool on);
    void SetReadOnly(bool r) { readOnly_ = r; }
    bool ReadOnly() const { return readOnly_; }

    std::function<void(TObject* sender, int column)> OnColumnClick;
    TNotifyEvent OnDblClick;
    // The user edited a caption in place (only when not read-only).
    std::function<void(TObject* sender, int row, const std::string& text)> OnEdited;

    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    // Hands the view the rows now rather than at the next pass of the event loop.
    void Flush();
    void ApplyGeometry() override;

private:
    void UserSelected(int row);
    void UserEdited(int row, const std::string& text);
    friend class toolkit_qt::ListModel;
    void Changed();
    void RowsChanged();
    std::vector<TListColumn> columns_;
    std::vector<TListRow> rows_;
    int selected_ = -1;
    uint64_t revision_;
    TImageList* images_ = nullptr;
    TImageList* largeImages_ = nullptr;
    bool grid_ = true, flat_ = false, readOnly_ = true, dirty_ = false, flushQueued_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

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
