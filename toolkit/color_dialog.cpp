/*
 * Opens the shared colour chooser on Color and reports whether it was confirmed.
 */
#include "toolkit/color_dialog.h"
#include "toolkit/dialogs.h"

bool TColorDialog::Execute() {
    return Dialogs().ChooseColor(Color);
}
