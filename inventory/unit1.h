#pragma once
// The main window of the stock program and the working state of its module.
#include "inventory/stock_store.h"
#include "toolkit/bitmap.h"
#include "toolkit/comctrls.h"
#include "toolkit/forms.h"
#include "toolkit/stdctrls.h"
#include "toolkit/timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tbase : public TForm, public StockView {
public:
    Tbase();
    ~Tbase() override;

    // Page control and its sheets
    TPageControl* pagecontrol;
    TTabSheet *search, *changing, *options, *bin, *help, *about;
    // Below the page control
    TButton *resetparams, *res;
    TComboBox* ComboBox;
    TBitBtn* getparams;
    TListView* list;
    TStatusBar* StatusBar;
    TLabel* output;
    TSpinEdit* takecomp;
    TButton* take;
    TImageList *ImageList1, *ImageList2, *ImageList3;
    TTimer* delay;
    TColorDialog* ColorDialog;
    // "Поиск по базе"
    TEdit *findname, *finddesc;
    TSpinEdit* findkolvo;
    TCheckBox *sname, *skolvo, *sdesc, *exactsearch;
    TButton* findit;
    TLabel *labelf, *image1;
    // "Изменение"
    TBevel *Bevel1, *Bevel2;
    TLabel *Label2, *understand, *image2, *Label3, *label5, *dtype, *Label4, *Label6, *labelchange;
    TEdit *name, *description;
    TSpinEdit* kolvo;
    TCheckBox* remove;
    TButton *add, *movecomp;
    TComboBox* tomove;
    // "Настройки"
    TLabel* Label1;
    TSpinEdit* timedelay;
    TCheckBox *showgrid, *flatsrb, *usecolors;
    TRadioGroup* sortgroup;
    TButton* fcolor;
    TEdit* test;
    // "Корзина"
    TEdit *binname, *bindesc;
    TSpinEdit* binkolvo;
    TButton *binadd, *findlist, *resetlist, *removecomp;
    TStaticText* StaticText1;
    TLabel *typetofind, *image3;
    TCheckBox* exactfind;
    TListView* listtofind;
    // "Справка"
    TTreeView* TreeView;
    TMemo* text;
    // "О программе"
    TMemo *Memo1, *Memo2;

    // Window
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void getparamsClick(TObject* Sender);
    // Selection and list
    void listMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void listKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void listColumnClick(TObject* Sender, int Column);
    // Search tab
    void snameClick(TObject* Sender);
    void skolvoClick(TObject* Sender);
    void sdescClick(TObject* Sender);
    void finditClick(TObject* Sender);
    void resetparamsClick(TObject* Sender);
    void resClick(TObject* Sender);
    void searchShow(TObject* Sender);
    // Category display and names
    void ComboBoxChange(TObject* Sender);
    void nameClick(TObject* Sender);
    void nameKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // Editing
    void addClick(TObject* Sender);
    void removeClick(TObject* Sender);
    void movecompClick(TObject* Sender);
    void delayTimer(TObject* Sender);
    void timedelayChange(TObject* Sender);
    // Bin and take walk
    void findlistClick(TObject* Sender);
    void binaddClick(TObject* Sender);
    void listtofindDblClick(TObject* Sender);
    void binnameKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void resetlistClick(TObject* Sender);
    void removecompClick(TObject* Sender);
    void takeClick(TObject* Sender);
    // Options and highlight
    void showgridClick(TObject* Sender);
    void flatsrbClick(TObject* Sender);
    void fcolorClick(TObject* Sender);
    void usecolorsClick(TObject* Sender);
    // Layout and help
    void binShow(TObject* Sender);
    void binHide(TObject* Sender);
    void binMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void helpShow(TObject* Sender);
    void helpHide(TObject* Sender);
    void pagecontrolMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void TreeViewChange(TObject* Sender);

    // What loading the stock shows in the window.
    void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                    const std::string& description) override;
    void ShowStatus(const std::string& text) override;
    void AddCategoryItem(const std::string& name) override;

private:
    void BindEvents();
    void BindHighlight();
};

namespace Unit1 {
extern Tbase* base;
}

// Module state of the main window.
extern bool BatchMode;
extern TColor InputColor;
extern std::unique_ptr<TBitmap> WorkBitmap;
// The stored filter and the hit list of the last selection.
extern int32_t FilterCategory;
extern std::string FilterName;
extern uint16_t FilterQuantity;
extern std::string FilterDescription;
extern std::vector<uint16_t> HitList; // 65536 slots, 1..HitCount valid
extern uint16_t HitCount;
extern int LastListItem; // row most recently appended to the parts list (or bin), -1 for none

// Routines of the module (they reach the window through Unit1::base).
void ShowStatus(const std::string& text);
void SelectRecords(int32_t category, const std::string& name, uint32_t quantity,
                   const std::string& description);
void ShowSelection();
void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                const std::string& description);
void RefreshSelection();
void ListRowSelected();
std::string PicturePrefix(int32_t n);
void LoadCategoryPictures();
void ShowCategory();
void NameEdited(const std::string& text);
void SortPartsList(uint8_t column);
void SwapListRows(uint16_t a, uint16_t b);
// Bin and take walk
void AddBinRow(const std::string& status, uint8_t category, const std::string& name,
               const std::string& needed, const std::string& description, int32_t available,
               const std::string& found);
uint32_t SelectionQuantity();
void RateBinRow(int32_t row, uint32_t available);
void FindBinParts();
void ShowTakePrompt();
void ApplyTakes();
void EndTakeMode();
uint32_t MinOf(uint32_t a, uint32_t b);
void LoadHelpText(const std::string& name);
// What the help memo shows of a page as read. Pages of the usual size (a few kilobytes) are shown
// whole. The memo lays out a shown line as one paragraph, which for megabytes of text on one
// line keeps the window busy for minutes, so a line (or a part of a line between bare LF bytes,
// which the memo shows as line breaks) longer than HelpLineLimit characters shows its first
// HelpLineLimit characters followed by "\x85" ("…"); and a page that goes on beyond
// HelpPageLineLimit shown lines or HelpPageCharLimit characters shows its start and then the
// line HelpPageCutText.
constexpr size_t HelpLineLimit = 10000;
constexpr size_t HelpPageLineLimit = 10000;
constexpr size_t HelpPageCharLimit = 1000000;
extern const char* const HelpPageCutTextUtf8;
std::vector<std::string> HelpPageShown(const std::vector<std::string>& page);
// Resets the module state to what it is before the main window is created (tests).
void ResetMainWindowState();
