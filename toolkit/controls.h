#pragma once
// The base of every control: a name, a place in pixels, visibility, enabled state, hint and
// colour, kept over a Qt widget that no program code can see.
#include "toolkit/types.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;
class TWinControl;
class TCanvas;
class TestAccess;
namespace toolkit_qt {
class QtAccess;
}

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    std::string Name;
};

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    virtual void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    virtual void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    virtual void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent up to a shown window visible.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint = false;

    TColor Color() const { return color_; }
    virtual void SetColor(TColor c);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    // Repaints the control; a control used as a drawing surface loses what was drawn on it.
    virtual void Repaint();
    // Marks the control for repainting at the next pass of the event loop; what was drawn on
    // it stays.
    virtual void Invalidate();
    // The drawing surface, for controls that have one (form, label, image); null otherwise.
    virtual TCanvas* Canvas() { return nullptr; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    // Runs OnClick from code (also while hidden or disabled); errors reach the caller.
    virtual void Click();

    // Layout reading: the caption or text column, and one "key=value" of the settings column;
    // false for a key the control does not know.
    virtual void ApplyLayoutText(const std::string& text);
    virtual bool ApplyLayoutSetting(const std::string& key, const std::string& value);

protected:
    explicit TControl(QWidget* widget);
    virtual void ApplyGeometry();
    QWidget* widget_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    TColor color_ = clBtnFace;
    std::string hint_;
    TWinControl* parent_ = nullptr;
    friend class TWinControl;
    friend class TestAccess;
    friend class toolkit_qt::QtAccess;
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;
    const std::vector<TControl*>& Controls() const { return children_; }

    void SetFocus();
    bool Focused() const;
    int TabOrder = -1;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Orders keyboard focus among the children by TabOrder.
    void ApplyTabOrder();

protected:
    explicit TWinControl(QWidget* widget);
    // The widget children are placed in (a tab sheet's page, a form's client area).
    virtual QWidget* ClientWidget() const { return widget_; }
    // Connects focus, key and mouse events of `w` (the widget that takes input) to the handlers.
    void WatchInput(QWidget* w);
    std::vector<TControl*> children_;
    friend class TControl;
    friend class TestAccess;
    friend class toolkit_qt::QtAccess;
};
