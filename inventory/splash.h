#pragma once
// The splash window shown while the program starts.
#include "toolkit/forms.h"
#include "toolkit/stdctrls.h"

class Tflash : public TForm {
public:
    Tflash();
    TImage* Image1;
};

// Where a window of that outer size sits centred on the screen (halves to even).
int CentredPosition(int screenSize, int windowSize);
