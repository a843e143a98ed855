#pragma once
// The options tab and the highlight of the input field that has the focus.
#include "toolkit/types.h"

// The highlight a run starts with.
inline constexpr TColor kStartInputColor = RGB(245, 245, 255);
extern TColor InputColor;

// Back to the start colour, with no colour confirmed in the dialog.
void ResetOptions();
