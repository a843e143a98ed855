#pragma once
// The main window of the stock program and the working state of its module.
#include "inventory/stock_store.h"
#include "layouts/Tbase_layout.h" // the controls, with the headers of their classes
#include "toolkit/forms.h"

#include <cstdint>
#include <string>
#include <vector>

// The controls are the fields of TbaseLayout, generated from Tbase.layout.
class Tbase : public TForm, public TbaseLayout, public StockView {
public:
    Tbase();
    ~Tbase() override;

    // Event handlers, grouped by the file that holds them.
    // main_window.cpp: the window's life
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void getparamsClick(TObject* Sender);
    // window_layout.cpp: sizes and places per tab
    void FormResize(TObject* Sender);
    void binShow(TObject* Sender);
    void binHide(TObject* Sender);
    void binMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void helpShow(TObject* Sender);
    void helpHide(TObject* Sender);
    void pagecontrolMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    // help_pages.cpp
    void TreeViewChange(TObject* Sender);
    // selection.cpp: a row of the parts list chosen
    void listMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void listKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // search_tab.cpp: the search tab, the buttons beside the picker, sorting
    void snameClick(TObject* Sender);
    void skolvoClick(TObject* Sender);
    void sdescClick(TObject* Sender);
    void finditClick(TObject* Sender);
    void resetparamsClick(TObject* Sender);
    void resClick(TObject* Sender);
    void searchShow(TObject* Sender);
    void listColumnClick(TObject* Sender, int Column);
    // category_display.cpp
    void ComboBoxChange(TObject* Sender);
    // name_edit.cpp: typing a part name
    void nameClick(TObject* Sender);
    void nameKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // editing.cpp: add, take away, move, the add button's guard
    void addClick(TObject* Sender);
    void removeClick(TObject* Sender);
    void movecompClick(TObject* Sender);
    void delayTimer(TObject* Sender);
    // bin.cpp: the bin of wanted parts
    void findlistClick(TObject* Sender);
    void binaddClick(TObject* Sender);
    void listtofindDblClick(TObject* Sender);
    void binnameKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void resetlistClick(TObject* Sender);
    // take_walk.cpp
    void removecompClick(TObject* Sender);
    void takeClick(TObject* Sender);
    // options.cpp: the options tab and the input highlight
    void timedelayChange(TObject* Sender);
    void showgridClick(TObject* Sender);
    void flatsrbClick(TObject* Sender);
    void fcolorClick(TObject* Sender);
    void usecolorsClick(TObject* Sender);

    // What loading the stock shows in the window.
    void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                    const std::string& description) override;
    void ShowStatus(const std::string& text) override;
    void AddCategoryItem(const std::string& name) override;

private:
    void BindEvents();    // main_window.cpp
    void BindHighlight(); // options.cpp
};

namespace Unit1 {
extern Tbase* base;
}

// Module state of the main window that the features share.
//
// BatchMode: true while a compound operation fills the parts list row group by row group.
// Set (true) only by the bin match (FindBinParts, for its loop), the start of a take walk
// (removecompClick, until EndTakeMode) and ApplyTakes (for its loop of takes); cleared by each of
// them at its end (the two loops through a BatchModeScope, so also when they stop with an
// error), by EndTakeMode, by the window's creation and by ResetMainWindowState.
// Read by ShowSelection (appends instead of rebuilding the list), addClick and movecompClick (no
// refresh of the selection after a change) and ComboBoxChange (no ShowCategory).
extern bool BatchMode;

// Sets BatchMode for a compound operation's scope and clears it at the scope's end, also when
// the operation stops with an error.
class BatchModeScope {
public:
    BatchModeScope() { BatchMode = true; }
    ~BatchModeScope() { BatchMode = false; }
    BatchModeScope(const BatchModeScope&) = delete;
    BatchModeScope& operator=(const BatchModeScope&) = delete;
};

void ShowStatus(const std::string& text);

// Resets the whole module state, every feature's included, to what it is before the main
// window is created (tests start each case from it).
void ResetMainWindowState();
