// The main window: its controls, the event bindings, creation, show and close.
#include "inventory/main_window.h"
#include "common/data_path.h"
#include "inventory/category_display.h"
#include "inventory/options.h"
#include "inventory/selection.h"
#include "inventory/stock_tables.h"
#include "inventory/take_walk.h"
#include "refbook/picture_window.h"
#include "refbook/reference_window.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"

#include <functional>

namespace Unit1 {
Tbase* base = nullptr;
}

bool BatchMode = false;

Tbase::Tbase() : TForm(LayoutName) {
    FindControls(*this);
    listtofind->SetSmallImages(ImageList2);
    listtofind->SetLargeImages(ImageList2);
    TreeView->SetImages(ImageList3);
    BindEvents();
    BindHighlight();
    SetStockView(this);
}

Tbase::~Tbase() {
    SetStockView(nullptr);
}

void Tbase::BindEvents() {
    OnCreate = std::bind_front(&Tbase::FormCreate, this);
    OnShow = std::bind_front(&Tbase::FormShow, this);
    OnClose = std::bind_front(&Tbase::FormClose, this);
    OnResize = std::bind_front(&Tbase::FormResize, this);
    pagecontrol->OnMouseDown = std::bind_front(&Tbase::pagecontrolMouseDown, this);
    search->OnShow = std::bind_front(&Tbase::searchShow, this);
    bin->OnShow = std::bind_front(&Tbase::binShow, this);
    bin->OnHide = std::bind_front(&Tbase::binHide, this);
    bin->OnMouseMove = std::bind_front(&Tbase::binMouseMove, this);
    help->OnShow = std::bind_front(&Tbase::helpShow, this);
    help->OnHide = std::bind_front(&Tbase::helpHide, this);
    getparams->OnClick = std::bind_front(&Tbase::getparamsClick, this);
    list->OnMouseUp = std::bind_front(&Tbase::listMouseUp, this);
    list->OnKeyUp = std::bind_front(&Tbase::listKeyUp, this);
    list->OnColumnClick = std::bind_front(&Tbase::listColumnClick, this);
    sname->OnClick = std::bind_front(&Tbase::snameClick, this);
    skolvo->OnClick = std::bind_front(&Tbase::skolvoClick, this);
    sdesc->OnClick = std::bind_front(&Tbase::sdescClick, this);
    findit->OnClick = std::bind_front(&Tbase::finditClick, this);
    resetparams->OnClick = std::bind_front(&Tbase::resetparamsClick, this);
    res->OnClick = std::bind_front(&Tbase::resClick, this);
    ComboBox->OnChange = std::bind_front(&Tbase::ComboBoxChange, this);
    name->OnClick = std::bind_front(&Tbase::nameClick, this);
    name->OnKeyUp = std::bind_front(&Tbase::nameKeyUp, this);
    add->OnClick = std::bind_front(&Tbase::addClick, this);
    remove->OnClick = std::bind_front(&Tbase::removeClick, this);
    movecomp->OnClick = std::bind_front(&Tbase::movecompClick, this);
    delay->OnTimer = std::bind_front(&Tbase::delayTimer, this);
    timedelay->OnChange = std::bind_front(&Tbase::timedelayChange, this);
    findlist->OnClick = std::bind_front(&Tbase::findlistClick, this);
    binadd->OnClick = std::bind_front(&Tbase::binaddClick, this);
    listtofind->OnDblClick = std::bind_front(&Tbase::listtofindDblClick, this);
    binname->OnKeyUp = std::bind_front(&Tbase::binnameKeyUp, this);
    resetlist->OnClick = std::bind_front(&Tbase::resetlistClick, this);
    removecomp->OnClick = std::bind_front(&Tbase::removecompClick, this);
    take->OnClick = std::bind_front(&Tbase::takeClick, this);
    showgrid->OnClick = std::bind_front(&Tbase::showgridClick, this);
    flatsrb->OnClick = std::bind_front(&Tbase::flatsrbClick, this);
    fcolor->OnClick = std::bind_front(&Tbase::fcolorClick, this);
    usecolors->OnClick = std::bind_front(&Tbase::usecolorsClick, this);
    TreeView->OnChange = std::bind_front(&Tbase::TreeViewChange, this);
}

void Tbase::FormCreate(TObject*) {
    GetDataPath(DataPath);
    InputColor = kStartInputColor;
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
    ResetOptions();
    ResetCategoryDisplay();
    ResetSelection();
    ResetTakeWalk();
    ResetStockTables();
}
