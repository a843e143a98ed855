#include "refbook/reference_windows.h"
#include "refbook/imagery.h"
#include "refbook/params.h"
#include "toolkit/application.h"

void CreateReferenceWindows(TApplication& app) {
    app.CreateForm(imagery::Images);
    app.CreateForm(params::main);
}
