#pragma once
// The report-style list view, backed by a model over a plain vector of rows.
#include "toolkit/controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TImageList;
namespace toolkit_qt {
class ListModel;
} // namespace toolkit_qt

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
