#pragma once
// The splash window shown while the program starts.
#include "layouts/Tflash_layout.h"
#include "toolkit/forms.h"

class Tflash : public TForm, public TflashLayout {
public:
    Tflash();
};

// Where a window of that outer size sits centred on the screen (halves to even).
int CentredPosition(int screenSize, int windowSize);
