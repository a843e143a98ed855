#include "refbook/reference_book.h"
#include "refbook/picture_window.h"
#include "refbook/reference_window.h"
#include "toolkit/application.h"

void CreateReferenceWindows(TApplication& app) {
    app.CreateForm(imagery::Images);
    app.CreateForm(params::main);
}
