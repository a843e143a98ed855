// The options tab and the highlight of the focused input field.
#include "inventory/options.h"
#include "inventory/main_window.h"

TColor InputColor = kStartInputColor;

namespace {
// Whether a colour has been confirmed in the colour dialog during this run; until then ticking
// the highlight back on gives the start colour, not the dialog's black.
bool ColorConfirmed = false;
} // namespace

void ResetOptions() {
    InputColor = kStartInputColor;
    ColorConfirmed = false;
}

void Tbase::BindHighlight() {
    ColorConfirmed = false;
    // binnameEnter/binnameExit ... testEnter/testExit: each field colours only itself, with the
    // colour of the moment it takes the focus.
    TWinControl* const fields[] = {binname,     binkolvo, bindesc,  ComboBox,  name,     kolvo,
                                   description, tomove,   findname, findkolvo, finddesc, test};
    for (TWinControl* field : fields) {
        field->OnEnter = [field](TObject*) { field->SetColor(InputColor); };
        field->OnExit = [field](TObject*) { field->SetColor(clWindow); };
    }
}

void Tbase::showgridClick(TObject*) {
    list->SetGridLines(showgrid->Checked());
    listtofind->SetGridLines(showgrid->Checked());
}

void Tbase::flatsrbClick(TObject*) {
    list->SetFlatScrollBars(flatsrb->Checked());
    listtofind->SetFlatScrollBars(flatsrb->Checked());
}

void Tbase::fcolorClick(TObject*) {
    // A confirmed colour is used even while the highlight is switched off; the box stays as it is.
    if (ColorDialog->Execute()) {
        ColorConfirmed = true;
        InputColor = ColorDialog->Color;
    }
}

void Tbase::usecolorsClick(TObject*) {
    if (!usecolors->Checked())
        InputColor = clWindow;
    else
        InputColor = ColorConfirmed ? ColorDialog->Color : kStartInputColor;
}

void Tbase::timedelayChange(TObject*) {
    // The add button's guard rests for this interval.
    delay->SetInterval(timedelay->Value());
}
