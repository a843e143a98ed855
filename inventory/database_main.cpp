#include "inventory/database_main.h"
#include "inventory/splash.h"
#include "inventory/unit1.h"
#include "refbook/imagery.h"
#include "refbook/params.h"
#include "toolkit/application.h"

int DatabaseMain(int argc, char** argv) {
    TApplication app(argc, argv);
    app.Initialize();
    app.Title = "Orvalen";
    app.SetIcon("icons/database.svg");
    auto* flash = new Tflash();
    app.Own(flash);
    flash->DoCreate();
    flash->Show();
    flash->SetBounds(CentredPosition(Screen->Width(), flash->Width()),
                     CentredPosition(Screen->Height(), flash->Height()), flash->Width(),
                     flash->Height());
    flash->Show();
    app.ProcessMessages();
    flash->Update();
    app.CreateForm(Unit1::base);
    app.CreateForm(imagery::Images);
    app.CreateForm(params::main);
    flash->Hide();
    app.Run();
    return 0;
}
