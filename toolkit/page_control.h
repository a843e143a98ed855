#pragma once
// The page control and its tab sheets.
#include "toolkit/controls.h"

#include <string>
#include <vector>

namespace toolkit_qt {
class TabPressFilter;
} // namespace toolkit_qt
class TPageControl;
class TForm;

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
    // A handler that raises still leaves the change made (the new sheet alone shown, the index
    // and the strip on it) before its error goes on.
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
    // A keyboard change of tab by `by` places, round from the last tab to the first.
    void UserSteppedTab(int by);
    // Once the layout is read: Tab goes from the strip into the page shown.
    void PutPagesAfterStripInTabOrder();
    friend class TForm;
    friend void LoadLayout(TForm& form, const std::string& layoutName);
    friend class toolkit_qt::TabPressFilter;
    std::vector<TTabSheet*> pages_;
    int active_ = -1;
    bool changing_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
