#pragma once
// A started main program over a temporary data folder: the registry points at the folder, the
// dialogs are scripted, and the three windows are created in the program's order.
#include "support/registry_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "inventory/database_main.h"
#include "inventory/main_window.h"
#include "inventory/stock_tables.h"
#include "refbook/picture_window.h"
#include "refbook/reference_window.h"
#include "support/scripted_dialogs.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// One main.dat line (UTF-8 texts given, Windows-1251 written).
inline std::string Record(int category, const std::string& name, int quantity,
                          const std::string& description = " ") {
    return std::to_string(category) + "\x01" + A(name) + "\x01" + std::to_string(quantity) +
           "\x01" + A(description);
}

// Lines joined with CR LF, each converted to Windows-1251.
inline std::string Lines(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const auto& l : utf8Lines)
        out += A(l) + "\r\n";
    return out;
}

// A small workshop: categories 0..9 with the vocabulary of the value notation's examples.
inline std::vector<std::string> SampleCategories() {
    return {"Все",
            "Резисторы",
            "Резисторы переменные",
            "Резисторы подстроечные",
            "Конденсаторы",
            "Конденсаторы плёночные",
            "Конденсаторы электролитические",
            "Конденсаторы подстроечные",
            "Диоды",
            "Транзисторы"};
}
inline std::vector<std::string> SampleVocabulary() {
    return {"ВСЕ", "К М Е", "СП", "РП", "пф нф", "МБМ", "мкф", "КПК", "Д КД", "КТ КП", ""};
}

class MainWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<ScopedEnv> registry;

    void SetUp() override {
        WriteRegistryFile(dir.File("registry.reg"), PathValueLine(dir.Path() + "/data"));
        std::filesystem::create_directories(dir.File("data/bmp"));
        std::filesystem::create_directories(dir.File("data/txt"));
        registry = std::make_unique<ScopedEnv>("ORVALEN_REGISTRY", dir.File("registry.reg"));
        SetDecimalSeparator(',');
        TestAccess::SetScreenSize(1024, 768);
        Application->Title = "Orvalen";
    }
    void TearDown() override {
        Application->ReleaseForms();
        TestAccess::SetScreenSize(0, 0);
        Application->Title.clear();
    }

    void WriteData(const std::string& name, const std::string& bytes) {
        dir.Write("data/" + name, bytes);
    }
    std::string ReadData(const std::string& name) { return dir.Read("data/" + name); }
    void WriteStock(const std::vector<std::string>& records) {
        std::string out;
        for (const auto& r : records)
            out += r + "\r\n";
        WriteData("main.dat", out);
    }
    void WriteCategories(const std::vector<std::string>& names = SampleCategories(),
                         const std::vector<std::string>& vocabulary = SampleVocabulary()) {
        WriteData("components.lst", Lines(names));
        WriteData("strings.dat", Lines(vocabulary));
    }

    // Starts the program as its program block does (without the splash and the message loop),
    // then shows the main window as the message loop would.
    void Start() {
        ResetMainWindowState();
        CreateDatabaseWindows(*Application);
        Unit1::base->Show();
    }
    Tbase& base() { return *Unit1::base; }

    // The rows of the parts list as "picture|name|quantity|description" (UTF-8).
    std::vector<std::string> ListRows() {
        std::vector<std::string> out;
        for (int i = 0; i < base().list->Count(); ++i) {
            const TListRow& r = base().list->Row(i);
            std::string s = std::to_string(r.imageIndex);
            for (const auto& sub : r.subItems)
                s += "|" + AnsiToUtf8(sub);
            out.push_back(s);
        }
        return out;
    }
    // The live records 1..PartCount as "category|name|quantity|description" (UTF-8).
    std::vector<std::string> Stock() {
        std::vector<std::string> out;
        for (uint32_t r = 1; r <= PartCount; ++r)
            out.push_back(std::to_string(PartCategory[r]) + "|" + AnsiToUtf8(PartName[r]) + "|" +
                          std::to_string(PartQuantity[r]) + "|" + AnsiToUtf8(PartDescription[r]));
        return out;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& t : dialogs->Texts())
            out.push_back(AnsiToUtf8(t));
        return out;
    }
    std::string Status() { return AnsiToUtf8(base().StatusBar->PanelText(0)); }
};
