#include "refbook/picture_window.h"
#include "toolkit/picture_strip.h"

#include <functional>

namespace imagery {

TImages* Images = nullptr;

TImages::TImages() : TForm(LayoutName) {
    FindControls(*this);
    OnCreate = std::bind_front(&TImages::FormCreate, this);
}

void TImages::FormCreate(TObject*) {
    SetColor(RGB(240, 240, 240));
}

} // namespace imagery
