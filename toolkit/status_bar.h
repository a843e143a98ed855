/*
 * Declares a status bar control that stores panel texts by index and shows only panel 0.
 */
#pragma once
// The status bar and its panels.
#include "toolkit/controls.h"

#include <string>
#include <vector>

class TStatusBar : public TControl {
public:
    TStatusBar();
    std::string PanelText(int panel) const;
    void SetPanelText(int panel, const std::string& text);

private:
    std::vector<std::string> panels_{std::string()};
};
