#pragma once
// Windows built from stored layouts. Left/Top/Width/Height are the outer size, frame included;
// ClientWidth/ClientHeight the area inside the frame.
#include "toolkit/controls.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class TCanvas;
class TestAccess;

enum class TBorderStyle { None, Single, Sizeable, ToolWindow, Dialog };

namespace toolkit_qt {
class FormWidget;
}

class TForm : public TWinControl {
public:
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    int ClientWidth() const { return width_ - FrameWidth(); }
    int ClientHeight() const { return height_ - FrameHeight(); }
    int FrameWidth() const;
    int FrameHeight() const;

    TBorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(TBorderStyle b);
    void SetStayOnTop(bool on);
    bool StayOnTop() const { return stayOnTop_; }
    // Shows only the close box among the caption buttons.
    void SetCloseBoxOnly(bool on);
    void SetIcon(const std::string& resource);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    void SetColor(TColor c) override;
    // The paint handler runs at the next paint, whatever part of the window it covers.
    void Invalidate() override;
    TCanvas* Canvas() override { return canvas_.get(); }
    // Paints the window at once (the paint handler runs inside).
    void Update();
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnResize;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;

    // The control or component of that name from the layout; raises when absent or of another
    // class.
    template <class T> T* Find(const std::string& name) const {
        auto it = components_.find(name);
        T* p = it == components_.end() ? nullptr : dynamic_cast<T*>(it->second);
        if (!p)
            throw std::logic_error("layout has no " + name + " of the expected class");
        return p;
    }
    // The same, stored into the field that names it.
    template <class T> void Find(T*& field, const std::string& name) const {
        field = Find<T>(name);
    }
    TComponent* FindComponent(const std::string& name) const;
    // The layout marks the window visible: it shows once created.
    bool LayoutVisible() const { return layoutVisible_; }

protected:
    explicit TForm(const std::string& layoutName);

private:
    // Runs the creation handler; an error ends it there and is shown, the window still opens.
    void DoCreate();
    // A component read from the layout; `owned` when the form owns it apart from its parent.
    void Register(TComponent* c, std::unique_ptr<TComponent> owned);
    void SetLayoutVisible() { layoutVisible_ = true; }
    // A close request: the close handler, then hidden unless the handler refused.
    bool HandleCloseRequest();
    // The window system's reports: the client size the window has, the place of its frame.
    void QtResized(int clientWidth, int clientHeight);
    // The client size a painted window has, whatever was asked for last; no resize handler runs.
    void TakeShownSize(int clientWidth, int clientHeight);
    struct Place {
        int left, top;
        bool operator==(const Place&) const = default;
    };
    void QtMoved(Place frame);
    // Sends left_, top_ as the place of the frame; PlaceForShow just before the window shows.
    void SendPlace();
    void PlaceForShow();
    // The reports that follow a place sent to a shown window, or a show, may be passing ones.
    void AwaitPlace();
    // The window came on the screen: every page control in it shows its active sheet now.
    static void NotifyPagesShown(TWinControl* w);
    friend class TApplication;
    friend class toolkit_qt::FormWidget;
    friend void LoadLayout(TForm& form, const std::string& layoutName);

    void ApplyGeometry() override;
    void ApplyWindowFlags();
    std::string caption_;
    TBorderStyle border_ = TBorderStyle::Sizeable;
    bool stayOnTop_ = false, closeBoxOnly_ = false;
    bool layoutVisible_ = false;
    // The resize handler has seen a size; until it has, the first show runs it with the start size.
    bool resizedOnce_ = false;
    // The frame's place as last sent or reported; a place is sent only when it differs.
    std::optional<Place> placeSent_;
    // A place sent and not yet seen, and how many reports elsewhere may still be passing ones;
    // none once the window has painted.
    std::optional<Place> awaitedPlace_;
    int passingReports_ = 0;
    static constexpr int kPassingReports = 2;
    std::unique_ptr<TCanvas> canvas_;
    std::map<std::string, TComponent*> components_;
    std::vector<std::unique_ptr<TComponent>> owned_;
};

class TScreen {
public:
    int Width() const;
    int Height() const;
    // The part of the screen windows may cover (panels and docks left out); the whole screen
    // when tests set its size.
    TRect WorkArea() const;

private:
    // Tests set the screen size; 0 x 0 goes back to the primary screen.
    void SetSizeForTesting(int width, int height);
    friend class TestAccess;
    int width_ = 0, height_ = 0;
};
extern TScreen* Screen;
