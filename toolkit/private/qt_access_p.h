#pragma once
// Private to the toolkit: the Qt objects behind the public classes. Those classes keep them out
// of their interfaces and befriend this class, so one control's code can reach another's widget.
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/jpeg_image.h"

#include <functional>
#include <memory>

class QImage;
class QWidget;

namespace toolkit_qt {
class QtAccess {
public:
    static QWidget* Widget(const TControl& c) { return c.widget_; }
    // The widget children are placed in (a tab sheet's page, a form's client area).
    static QWidget* ClientWidget(const TWinControl& c) { return c.ClientWidget(); }
    static std::unique_ptr<TCanvas> NewCanvas(QWidget* owner,
                                              std::function<void()> invalidate = {}) {
        return std::unique_ptr<TCanvas>(new TCanvas(owner, std::move(invalidate)));
    }
    static const QImage& Surface(const TCanvas& c) { return c.Surface(); }
    // Null until decoded.
    static const QImage* Decoded(const TJPEGImage& j) { return j.Decoded(); }
};
} // namespace toolkit_qt
