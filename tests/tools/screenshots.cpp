// Writes pictures of the programs' windows on a fresh copy of the sample data folder, for a look
// by eye: the main window's tabs, the reference book's two windows on a few part types, and the
// category editor. It runs offscreen, so it needs no display. A message box on the way (a file
// that did not load) is not shown but printed, and makes the run fail.
//
// usage: screenshots <output folder>      (bash scripts/run.sh screenshots writes out/screenshots)
#include "editor/editor_window.h"
#include "inventory/database_main.h"
#include "inventory/main_window.h"
#include "refbook/picture_window.h"
#include "refbook/reference_book.h"
#include "refbook/reference_window.h"
#include "support/registry_file.h"
#include "support/scoped_env.h"
#include "support/scripted_dialogs.h"
#include "support/settle.h"
#include "support/temp_dir.h"
#include "support/test_access.h"
#include "support/test_environment.h"
#include "toolkit/application.h"
#include "toolkit/comctrls.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"
#include "toolkit/stdctrls.h"

#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
enum Page { Search = 0, Changing = 1, Options = 2, Bin = 3, Help = 4 };

class Shooter {
public:
    explicit Shooter(fs::path folder) : folder_(std::move(folder)) {}

    // Lets what is queued be painted first; a grab paints the window again.
    void Shoot(const TControl& window, const std::string& name) {
        Settle();
        const fs::path file = folder_ / (name + ".png");
        if (TestAccess::Widget(window)->grab().save(QString::fromStdString(file.string()))) {
            std::printf("%s\n", file.c_str());
        } else {
            std::fprintf(stderr, "screenshots: cannot write %s\n", file.c_str());
            failed_ = true;
        }
    }
    bool Failed() const { return failed_; }

private:
    fs::path folder_;
    bool failed_ = false;
};

// A real left press on the middle of a tab of the main window's strip, as the user changes tabs.
void PressTab(int page) {
    auto* bar = TestAccess::Widget(*Unit1::base->pagecontrol)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    Settle();
}

// The stock program as its program block starts it (without the splash and the message loop).
Tbase& StartDatabase() {
    Application->ReleaseForms();
    Application->Title = "Orvalen";
    ResetMainWindowState();
    CreateDatabaseWindows(*Application);
    Unit1::base->Show();
    Settle();
    return *Unit1::base;
}

void ShootDatabase(Shooter& shooter) {
    Tbase& b = StartDatabase();
    shooter.Shoot(b, "inventory_search");
    PressTab(Bin);
    const char* wanted[][3] = {{"1", "4,7К", "2"}, {"8", "КД522Б", "60"}, {"11", "КТ315Б", "1"}};
    for (const auto& w : wanted) {
        b.ComboBox->SetItemIndex(std::stoi(w[0]));
        b.binname->SetText(A(w[1]));
        b.binkolvo->SetValue(std::stoi(w[2]));
        b.binadd->Click();
    }
    b.findlist->Click();
    shooter.Shoot(b, "inventory_bin");
    PressTab(Help);
    b.TreeView->SetExpanded(0, true);
    b.TreeView->SetSelected(9);
    shooter.Shoot(b, "inventory_help");
    PressTab(Options);
    shooter.Shoot(b, "inventory_options");

    // A fresh start, so the guess of the typed name changes nothing the other pictures show.
    Tbase& e = StartDatabase();
    PressTab(Changing);
    e.name->SetText(A("4,7мкф"));
    uint16_t key = 'F';
    e.nameKeyUp(e.name, key, {});
    shooter.Shoot(e, "inventory_edit");
}

// The reference book's windows alone, as the book's tests create them.
void ShootReferenceBook(Shooter& shooter) {
    Application->ReleaseForms();
    CreateReferenceWindows(*Application);
    const char* shots[][2] = {
        {"Д9Б", "d9b"}, {"КС191Ж", "ks191zh"}, {"Д814А1", "d814a1"}, {"нет такого", "none"}};
    for (const auto& [query, name] : shots) {
        params::main->Edit1->SetText(A(query));
        shooter.Shoot(*params::main, std::string("refbook_") + name + "_main");
        shooter.Shoot(*imagery::Images, std::string("refbook_") + name + "_images");
    }
}

void ShootEditor(Shooter& shooter) {
    Application->ReleaseForms();
    Application->Title = "Component editor";
    Unit1::DataPath.clear();
    Unit1::TypeCount = 0;
    Application->CreateForm(Unit1::main);
    Unit1::main->Show();
    Settle();
    Unit1::main->types->SetItemIndex(2);
    Unit1::ShowSelectedType();
    shooter.Shoot(*Unit1::main, "editor");
}
} // namespace

int main(int argc, char** argv) {
    TestEnvironment env(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <output folder>\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);

    // The programs read a fresh copy of the sample data folder, found through the registry.
    TempDir work;
    fs::copy(SAMPLE_DATA_DIR, work.File("data"), fs::copy_options::recursive);
    WriteRegistryFile(work.File("registry.reg"), PathValueLine(work.File("data")));
    ScopedEnv registry("ORVALEN_REGISTRY", work.File("registry.reg"));
    ScopedScriptedDialogs dialogs;
    // The sample data writes decimal fractions with a comma, whatever the machine's settings.
    SetDecimalSeparator(',');
    TestAccess::SetScreenSize(1024, 768);

    Shooter shooter(out);
    ShootDatabase(shooter);
    ShootReferenceBook(shooter);
    ShootEditor(shooter);
    Application->ReleaseForms();

    for (const std::string& text : dialogs->Texts())
        std::fprintf(stderr, "screenshots: a message box: %s\n", AnsiToUtf8(text).c_str());
    return shooter.Failed() || !dialogs->Texts().empty() ? 1 : 0;
}
