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
#include "support/type_keys.h"
#include "toolkit/application.h"
#include "toolkit/comctrls.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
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

// What the user does, as real input: a left click in the middle of a widget or a place in it.
void ClickAt(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    Settle();
}
void Click(const TControl& c) {
    ClickAt(TestAccess::Widget(c), TestAccess::Widget(c)->rect().center());
}

// A click in the field, Ctrl+A, then the text key by key over what was there.
void TypeInto(const TControl& field, const char* utf8) {
    Click(field);
    QWidget* w = TestAccess::Widget(field);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(w, QString::fromUtf8(utf8));
    Settle();
}

// A press on the tab of this sheet in its page control's strip.
void PressTab(const TTabSheet& sheet) {
    const TPageControl& pages = *sheet.PageControl();
    int page = 0;
    while (pages.Page(page) != &sheet)
        ++page;
    auto* bar = TestAccess::Widget(pages)->findChild<QTabBar*>();
    ClickAt(bar, bar->tabRect(page).center());
}

// A click on the tree's node of this caption.
void ClickNode(const TTreeView& tree, const char* utf8Caption) {
    auto* qt = static_cast<QTreeWidget*>(TestAccess::Widget(tree));
    const QList<QTreeWidgetItem*> found =
        qt->findItems(QString::fromUtf8(utf8Caption), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1) {
        std::fprintf(stderr, "screenshots: no help topic %s\n", utf8Caption);
        std::exit(1);
    }
    ClickAt(qt->viewport(), qt->visualItemRect(found.front()).center());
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
    PressTab(*b.bin);
    // Typed as the user types them: the name's letters choose the category in the picker.
    const char* wanted[][2] = {{"4,7К", "2"}, {"КД522Б", "60"}, {"КТ315Б", "1"}};
    for (const auto& [name, quantity] : wanted) {
        TypeInto(*b.binname, name);
        TypeInto(*b.binkolvo, quantity);
        Click(*b.binadd);
    }
    Click(*b.findlist);
    shooter.Shoot(b, "inventory_bin");
    PressTab(*b.help);
    ClickNode(*b.TreeView, "Общие сведения");
    QTest::keyClick(TestAccess::Widget(*b.TreeView), Qt::Key_Right); // opens the group
    ClickNode(*b.TreeView, "Работа с корзиной");
    shooter.Shoot(b, "inventory_help");
    PressTab(*b.options);
    shooter.Shoot(b, "inventory_options");

    // A fresh start, so the guess of the typed name changes nothing the other pictures show.
    Tbase& e = StartDatabase();
    PressTab(*e.changing);
    TypeInto(*e.name, "4,7мкф");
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

// The category editor as its program block starts it, with the third row clicked.
void ShootEditor(Shooter& shooter) {
    Application->ReleaseForms();
    Application->Title = "Component editor";
    Unit1::ResetEditorState();
    Application->CreateForm(Unit1::main);
    Unit1::main->Show();
    Settle();
    auto* rows = static_cast<QAbstractItemView*>(TestAccess::Widget(*Unit1::main->types));
    ClickAt(rows->viewport(), rows->visualRect(rows->model()->index(2, 0)).center());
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
