#pragma once
// A data folder with a full stock of 65535 records and the main program started on it.
#include "inventory/database_main.h"
#include "inventory/main_window.h"
#include "inventory/stock_tables.h"
#include "refbook/picture_window.h"
#include "refbook/reference_window.h"
#include "support/registry_file.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"
#include "toolkit/text_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> FullStockLines(uint32_t count = MaxPartCount) {
    const char* resistor[] = {"1К", "4,7К", "10К", "100К", "1М", "470е", "2,2К", "33К"};
    const char* other[] = {"КТ315Б", "Д9Б", "К561ЛА7", "КД522Б", "КС156А", "1N4148"};
    std::vector<std::string> lines;
    lines.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        int category = int(i % 12);
        std::string name = category >= 1 && category <= 3 ? A(resistor[i % 8])
                           : category >= 4 && category <= 7
                               ? A(std::to_string(i % 997 + 1) + "нф")
                               : A(other[i % 6]) + std::to_string(i % 50);
        lines.push_back(std::to_string(category) + "\x01" + name + "\x01" +
                        std::to_string(i % 200) + "\x01" + A("партия ") + std::to_string(i));
    }
    return lines;
}

inline bool& FullStockStarted() {
    static bool started = false;
    return started;
}

// Starts the three windows once over a full stock in a temporary folder.
inline void StartOnFullStock() {
    bool& started = FullStockStarted();
    if (started)
        return;
    started = true;
    std::string folder = std::filesystem::temp_directory_path() / "orvalen-bench-data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteTextFile(folder + "/main.dat", FullStockLines());
    std::vector<std::string> names, vocabulary;
    const char* n[] = {"Все",          "Резисторы",   "Переменные",        "Подстроечные",
                       "Керамические", "Плёночные",   "Электролитические", "Подстроечные к.",
                       "Диоды",        "Транзисторы", "Микросхемы",        "Разное"};
    const char* v[] = {"ВСЕ", "К М Е", "СП",   "РП",    "пф нф", "МБМ",
                       "мкф", "КПК",   "Д КД", "КТ КП", "ЛА ЛЕ", ""};
    for (int i = 0; i < 12; ++i) {
        names.push_back(A(n[i]));
        vocabulary.push_back(A(v[i]));
    }
    WriteTextFile(folder + "/components.lst", names);
    WriteTextFile(folder + "/strings.dat", vocabulary);
    std::string hive = folder + "/registry.reg";
    WriteRegistryFile(hive, PathValueLine(folder));
    ::setenv("ORVALEN_REGISTRY", hive.c_str(), 1);
    SetDecimalSeparator(',');
    ResetMainWindowState();
    CreateDatabaseWindows(*Application);
    Unit1::base->Show();
    Application->ProcessMessages();
}

// Closes the windows of a benchmark that started its own; the next StartOnFullStock starts the
// full stock again.
inline void CloseWindowsOfOtherStock() {
    Application->ReleaseForms();
    FullStockStarted() = false;
}
