#pragma once
// A clean stock over a temporary data folder, with scripted dialogs and a view that logs what
// the load shows, in order.
#include "inventory/stock_store.h"
#include "inventory/stock_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// A program text from a readable literal: UTF-8 becomes Windows-1251, "|" stands for the field
// separator 0x01 and "~" for the byte 0x1A.
inline std::string T(std::string_view text) {
    std::string s = A(text);
    for (char& c : s) {
        if (c == '|')
            c = '\x01';
        else if (c == '~')
            c = '\x1A';
    }
    return s;
}

inline std::ostream& operator<<(std::ostream& os, const TPartRecord& r) {
    return os << "{" << r.category << ", \"" << r.name << "\", " << r.quantity << ", \""
              << r.description << "\"}";
}

class LoggingView : public StockView {
public:
    void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                    const std::string& description) override {
        log.push_back("row " + IntToStr(category) + "|" + name + "|" + IntToStr(quantity) + "|" +
                      description);
    }
    void ShowStatus(const std::string& text) override { log.push_back("status " + text); }
    void AddCategoryItem(const std::string& name) override { log.push_back("item " + name); }
    std::vector<std::string> log;
};

class StockTest : public ::testing::Test {
protected:
    StockTest() {
        ResetStockTables();
        DataPath = dir.ProgramName();
        SetStockView(&view);
    }
    ~StockTest() override {
        SetStockView(nullptr);
        ResetStockTables();
    }

    // Records 1 to PartCount.
    static std::vector<TPartRecord> Records() { return LiveRecords(); }
    static void SetRecords(const std::vector<TPartRecord>& records) {
        PartCount = 0;
        for (const auto& r : records) {
            ++PartCount;
            PartCategory[PartCount] = r.category;
            PartName[PartCount] = r.name;
            PartQuantity[PartCount] = r.quantity;
            PartDescription[PartCount] = r.description;
        }
    }
    // All three data files, so the load shows no message.
    void WriteDataFiles(const std::string& stock, const std::string& vocabulary = "",
                        const std::string& categories = "") {
        dir.Write("main.dat", stock);
        dir.Write("strings.dat", vocabulary);
        dir.Write("components.lst", categories);
    }

    TempDir dir;
    ScopedScriptedDialogs dialogs;
    LoggingView view;
};
