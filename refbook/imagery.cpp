#include "refbook/imagery.h"
#include "toolkit/picture_strip.h"

namespace imagery {

TImages* Images = nullptr;

TImages::TImages() : TForm("TImages") {
    Find(fig, "fig");
    Find(pic, "pic");
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TImages::FormCreate(TObject*) {
    SetColor(RGB(240, 240, 240));
}

} // namespace imagery
