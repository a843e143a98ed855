// The status bar.
#include "toolkit/status_bar.h"
#include "qt_bridge_p.h"
#include "qt_text_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/forms.h"
#include "toolkit/layout.h"

#include <QLabel>

// The status bar is a single sunken-panel label; there are no separate panel widgets.
TStatusBar::TStatusBar() : TControl(new QLabel()) {
    auto* l = static_cast<QLabel*>(widget_);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setIndent(2);
}

// A negative index, or one past the last panel set, gives an empty string rather than failing.
std::string TStatusBar::PanelText(int panel) const {
    return panel >= 0 && size_t(panel) < panels_.size() ? panels_[size_t(panel)] : std::string();
}

void TStatusBar::SetPanelText(int panel, const std::string& text) {
    if (panel < 0)
        return;
    // Setting panel 3 while two panels exist grows the list to four; the new panel 2 is empty.
    if (size_t(panel) >= panels_.size())
        panels_.resize(size_t(panel) + 1);
    panels_[size_t(panel)] = text;
    // Only panel 0 reaches the label; setting any other panel stores its text and re-shows panel 0
    // unchanged.
    static_cast<QLabel*>(widget_)->setText(ToQt(panels_[0]));
}
