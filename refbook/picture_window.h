#pragma once
// The picture window of the reference book: the drawing of the rows found, one strip for the
// marking table and one for the parameter tables.
#include "layouts/TImages_layout.h"
#include "toolkit/forms.h"

namespace imagery {

// fig draws the rows of the marking table, pic those of the parameter tables.
class TImages : public TForm, public TImagesLayout {
public:
    TImages();
    // Event handler (picture_window.cpp)
    void FormCreate(TObject* Sender);
};

extern TImages* Images;

} // namespace imagery
