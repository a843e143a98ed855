#include "inventory/database_main.h"
#include "inventory/main_window.h"
#include "inventory/splash.h"
#include "refbook/reference_book.h"
#include "toolkit/application.h"

void CreateDatabaseWindows(TApplication& app) {
    app.CreateForm(Unit1::base);
    CreateReferenceWindows(app);
}

void StartDatabase(TApplication& app) {
    app.Initialize();
    app.Title = "Orvalen";
    app.SetIcon("icons/database.svg");
    auto* flash = new Tflash();
    app.Own(flash);
    flash->Show();
    flash->SetBounds(CentredPosition(Screen->Width(), flash->Width()),
                     CentredPosition(Screen->Height(), flash->Height()), flash->Width(),
                     flash->Height());
    flash->Show();
    app.ProcessMessages();
    flash->Update();
    CreateDatabaseWindows(app);
    flash->Hide();
}

int DatabaseMain(int argc, char** argv) {
    TApplication app(argc, argv);
    StartDatabase(app);
    app.Run();
    return 0;
}
