#pragma once
// The picture window of the reference book: the drawing of the rows found, one strip for the
// marking table and one for the parameter tables.
#include "toolkit/forms.h"

class TPictureStrip;

namespace imagery {

class TImages : public TForm {
public:
    TImages();
    TPictureStrip* fig; // drawings of the marking table
    TPictureStrip* pic; // drawings of the parameter tables
    // Event handler (picture_window.cpp)
    void FormCreate(TObject* Sender);
};

extern TImages* Images;

} // namespace imagery
