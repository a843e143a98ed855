#pragma once
// The colour dialog component.
#include "toolkit/controls.h"

class TColorDialog : public TComponent {
public:
    TColor Color = clBlack;
    // Opens on Color; true and the new Color when confirmed.
    bool Execute();
};
