#pragma once
// The reference window and its picture window, created in the program's order: the picture
// window first and hidden, then the reference window, which shows itself.
#include "refbook/picture_window.h"
#include "refbook/reference_book.h"
#include "refbook/reference_window.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/picture_strip.h"
#include "toolkit/stdctrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the lookups drew, as the reference window tells it.
struct TDrawnCell {
    int x, y;
    std::vector<std::string> lines;
};
struct TDrawnRow {
    params::TRefTable table;
    int line;    // table line the row came from; -1 for a row drawn outside a lookup
    int columns; // fields drawn
    std::vector<std::string> headings, values;
};
struct TLookupLog : params::TLookupObserver {
    std::vector<TDrawnRow> rows;
    std::vector<TDrawnCell> cells;
    bool message = false; // "no such part" written

    void LookupStarted() override {
        rows.clear();
        cells.clear();
        message = false;
    }
    void RowDrawn(params::TRefTable t, int columns, const std::vector<std::string>& headings,
                  const std::vector<std::string>& values) override {
        rows.push_back({t, -1, columns, headings, values});
    }
    void RowCameFromLine(int line) override { rows.back().line = line; }
    void CellDrawn(int x, int y, const std::vector<std::string>& lines) override {
        cells.push_back({x, y, lines});
    }
    void NoSuchPart() override { message = true; }
};

// Installs a log for the lifetime of the guard.
class ScopedLookupLog {
public:
    ScopedLookupLog() : before_(params::SetLookupObserver(&log_)) {}
    ~ScopedLookupLog() { params::SetLookupObserver(before_); }
    ScopedLookupLog(const ScopedLookupLog&) = delete;
    ScopedLookupLog& operator=(const ScopedLookupLog&) = delete;
    TLookupLog& operator*() { return log_; }
    TLookupLog* operator->() { return &log_; }

private:
    TLookupLog log_;
    params::TLookupObserver* before_;
};

struct RefWindows : ::testing::Test {
    // What the lookups drew, from the creation of the windows on.
    ScopedLookupLog drawn;

    // Lookups run since the windows were created: every lookup is a click of find.
    int searches = 0;

    void SetUp() override {
        CreateReferenceWindows(*Application);
        auto find = Main().find->OnClick;
        Main().find->OnClick = [this, find](TObject* sender) {
            ++searches;
            find(sender);
        };
    }
    void TearDown() override { Application->ReleaseForms(); }
    static params::Tmain& Main() { return *params::main; }
    static imagery::TImages& Pictures() { return *imagery::Images; }
    static TPictureStrip& Fig() { return *imagery::Images->fig; }
    static TPictureStrip& Pic() { return *imagery::Images->pic; }
    // The hand-off of the inventory: the text into Edit1, then a click of find.
    static void Look(const std::string& utf8) {
        Main().Edit1->SetText(A(utf8));
        Main().find->Click();
    }
    // As the main window's show does at start-up.
    static void HideBoth() {
        Main().Hide();
        Pictures().Hide();
    }
};
