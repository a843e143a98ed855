#include "inventory/splash.h"

#include <cmath>

Tflash::Tflash() : TForm(LayoutName) {
    FindControls(*this);
}

int CentredPosition(int screenSize, int windowSize) {
    // Rounded to the nearest whole pixel, a half going to the even neighbour.
    return int(std::nearbyint(double(screenSize) / 2.0 - double(windowSize) / 2.0));
}
