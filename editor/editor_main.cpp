#include "editor/editor_main.h"
#include "editor/editor_window.h"
#include "toolkit/application.h"

int EditorMain(int argc, char** argv) {
    TApplication app(argc, argv);
    app.Initialize();
    app.Title = "Component editor";
    app.SetIcon("icons/editor.svg");
    app.CreateForm(Unit1::main);
    app.Run();
    return 0;
}
