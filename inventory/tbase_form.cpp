// The main window: its controls, the event bindings, creation, show and close.
#include "common/data_path.h"
#include "inventory/stock_tables.h"
#include "inventory/unit1.h"
#include "refbook/imagery.h"
#include "refbook/params.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"

namespace Unit1 {
Tbase* base = nullptr;
}

bool BatchMode = false;
TColor InputColor = RGB(245, 245, 255);
std::unique_ptr<TBitmap> WorkBitmap;

#define FIND(T, n) n = Find<T>(#n)

Tbase::Tbase() : TForm("Tbase") {
    FIND(TPageControl, pagecontrol);
    FIND(TTabSheet, search);
    FIND(TTabSheet, changing);
    FIND(TTabSheet, options);
    FIND(TTabSheet, bin);
    FIND(TTabSheet, help);
    FIND(TTabSheet, about);
    FIND(TButton, resetparams);
    FIND(TButton, res);
    FIND(TComboBox, ComboBox);
    FIND(TBitBtn, getparams);
    FIND(TListView, list);
    FIND(TStatusBar, StatusBar);
    FIND(TLabel, output);
    FIND(TSpinEdit, takecomp);
    FIND(TButton, take);
    FIND(TImageList, ImageList1);
    FIND(TImageList, ImageList2);
    FIND(TImageList, ImageList3);
    FIND(TTimer, delay);
    FIND(TColorDialog, ColorDialog);
    FIND(TEdit, findname);
    FIND(TEdit, finddesc);
    FIND(TSpinEdit, findkolvo);
    FIND(TCheckBox, sname);
    FIND(TCheckBox, skolvo);
    FIND(TCheckBox, sdesc);
    FIND(TCheckBox, exactsearch);
    FIND(TButton, findit);
    FIND(TLabel, labelf);
    FIND(TLabel, image1);
    FIND(TBevel, Bevel1);
    FIND(TBevel, Bevel2);
    FIND(TLabel, Label2);
    FIND(TLabel, understand);
    FIND(TLabel, image2);
    FIND(TLabel, Label3);
    FIND(TLabel, label5);
    FIND(TLabel, dtype);
    FIND(TLabel, Label4);
    FIND(TLabel, Label6);
    FIND(TLabel, labelchange);
    FIND(TEdit, name);
    FIND(TEdit, description);
    FIND(TSpinEdit, kolvo);
    FIND(TCheckBox, remove);
    FIND(TButton, add);
    FIND(TButton, movecomp);
    FIND(TComboBox, tomove);
    FIND(TLabel, Label1);
    FIND(TSpinEdit, timedelay);
    FIND(TCheckBox, showgrid);
    FIND(TCheckBox, flatsrb);
    FIND(TCheckBox, usecolors);
    FIND(TRadioGroup, sortgroup);
    FIND(TButton, fcolor);
    FIND(TEdit, test);
    FIND(TEdit, binname);
    FIND(TEdit, bindesc);
    FIND(TSpinEdit, binkolvo);
    FIND(TButton, binadd);
    FIND(TButton, findlist);
    FIND(TButton, resetlist);
    FIND(TButton, removecomp);
    FIND(TStaticText, StaticText1);
    FIND(TLabel, typetofind);
    FIND(TLabel, image3);
    FIND(TCheckBox, exactfind);
    FIND(TListView, listtofind);
    FIND(TTreeView, TreeView);
    FIND(TMemo, text);
    FIND(TMemo, Memo1);
    FIND(TMemo, Memo2);
    listtofind->SetSmallImages(ImageList2);
    listtofind->SetLargeImages(ImageList2);
    TreeView->SetImages(ImageList3);
    BindEvents();
    BindHighlight();
    SetStockView(this);
}

Tbase::~Tbase() {
    SetStockView(nullptr);
    if (Unit1::base == this)
        Unit1::base = nullptr;
}

void Tbase::BindEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    pagecontrol->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        pagecontrolMouseDown(s, b, sh, x, y);
    };
    search->OnShow = [this](TObject* s) { searchShow(s); };
    bin->OnShow = [this](TObject* s) { binShow(s); };
    bin->OnHide = [this](TObject* s) { binHide(s); };
    bin->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        binMouseMove(s, sh, x, y);
    };
    help->OnShow = [this](TObject* s) { helpShow(s); };
    help->OnHide = [this](TObject* s) { helpHide(s); };
    getparams->OnClick = [this](TObject* s) { getparamsClick(s); };
    list->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        listMouseUp(s, b, sh, x, y);
    };
    list->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { listKeyUp(s, k, sh); };
    list->OnColumnClick = [this](TObject* s, int c) { listColumnClick(s, c); };
    sname->OnClick = [this](TObject* s) { snameClick(s); };
    skolvo->OnClick = [this](TObject* s) { skolvoClick(s); };
    sdesc->OnClick = [this](TObject* s) { sdescClick(s); };
    findit->OnClick = [this](TObject* s) { finditClick(s); };
    resetparams->OnClick = [this](TObject* s) { resetparamsClick(s); };
    res->OnClick = [this](TObject* s) { resClick(s); };
    ComboBox->OnChange = [this](TObject* s) { ComboBoxChange(s); };
    name->OnClick = [this](TObject* s) { nameClick(s); };
    name->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { nameKeyUp(s, k, sh); };
    add->OnClick = [this](TObject* s) { addClick(s); };
    remove->OnClick = [this](TObject* s) { removeClick(s); };
    movecomp->OnClick = [this](TObject* s) { movecompClick(s); };
    delay->OnTimer = [this](TObject* s) { delayTimer(s); };
    timedelay->OnChange = [this](TObject* s) { timedelayChange(s); };
    findlist->OnClick = [this](TObject* s) { findlistClick(s); };
    binadd->OnClick = [this](TObject* s) { binaddClick(s); };
    listtofind->OnDblClick = [this](TObject* s) { listtofindDblClick(s); };
    binname->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { binnameKeyUp(s, k, sh); };
    resetlist->OnClick = [this](TObject* s) { resetlistClick(s); };
    removecomp->OnClick = [this](TObject* s) { removecompClick(s); };
    take->OnClick = [this](TObject* s) { takeClick(s); };
    showgrid->OnClick = [this](TObject* s) { showgridClick(s); };
    flatsrb->OnClick = [this](TObject* s) { flatsrbClick(s); };
    fcolor->OnClick = [this](TObject* s) { fcolorClick(s); };
    usecolors->OnClick = [this](TObject* s) { usecolorsClick(s); };
    TreeView->OnChange = [this](TObject* s) { TreeViewChange(s); };
}

void Tbase::FormCreate(TObject*) {
    GetDataPath(DataPath);
    InputColor = RGB(245, 245, 255);
    Memo2->SetText(Caption() + " " + Memo2->Text());
    SetHeight(Screen->Height() - 80);
    FieldSeparator = '\x01';
    BatchMode = false;
    delay->SetInterval(timedelay->Value());
    WorkBitmap = std::make_unique<TBitmap>();
    LoadDatabase();
    ComboBox->SetItemIndex(0);
    LoadCategoryPictures();
    list->SetSmallImages(ImageList1);
    list->SetLargeImages(ImageList1);
    FilterCategory = ComboBox->ItemIndex();
    FilterName.clear();
    FilterQuantity = 0;
    FilterDescription.clear();
    RefreshSelection();
    resetparams->Click();
    pagecontrol->SetActivePageIndex(0);
}

void Tbase::FormShow(TObject*) {
    params::main->Hide();
    imagery::Images->Hide();
}

void Tbase::FormClose(TObject*, TCloseAction&) {
    // A stock that was not read to its end is never written over main.dat.
    if (StockLoaded)
        SaveDatabase();
}

void Tbase::getparamsClick(TObject*) {
    params::main->Show();
}

void Tbase::AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                       const std::string& description) {
    ::AddPartRow(category, name, quantity, description);
}

void Tbase::ShowStatus(const std::string& text) {
    ::ShowStatus(text);
}

void Tbase::AddCategoryItem(const std::string& item) {
    ComboBox->AddItem(item);
    tomove->AddItem(item);
}

void ShowStatus(const std::string& text) {
    Unit1::base->StatusBar->SetPanelText(0, text);
}

void ResetMainWindowState() {
    BatchMode = false;
    InputColor = RGB(245, 245, 255);
    WorkBitmap.reset();
    FilterCategory = -1;
    FilterName.clear();
    FilterQuantity = 0;
    FilterDescription.clear();
    HitCount = 0;
    LastListItem = -1;
}
