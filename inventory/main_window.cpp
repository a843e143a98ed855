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

Tbase::Tbase() : TForm("Tbase") {
    Find(pagecontrol, "pagecontrol");
    Find(search, "search");
    Find(changing, "changing");
    Find(options, "options");
    Find(bin, "bin");
    Find(help, "help");
    Find(about, "about");
    Find(resetparams, "resetparams");
    Find(res, "res");
    Find(ComboBox, "ComboBox");
    Find(getparams, "getparams");
    Find(list, "list");
    Find(StatusBar, "StatusBar");
    Find(output, "output");
    Find(takecomp, "takecomp");
    Find(take, "take");
    Find(ImageList1, "ImageList1");
    Find(ImageList2, "ImageList2");
    Find(ImageList3, "ImageList3");
    Find(delay, "delay");
    Find(ColorDialog, "ColorDialog");
    Find(findname, "findname");
    Find(finddesc, "finddesc");
    Find(findkolvo, "findkolvo");
    Find(sname, "sname");
    Find(skolvo, "skolvo");
    Find(sdesc, "sdesc");
    Find(exactsearch, "exactsearch");
    Find(findit, "findit");
    Find(labelf, "labelf");
    Find(image1, "image1");
    Find(Bevel1, "Bevel1");
    Find(Bevel2, "Bevel2");
    Find(Label2, "Label2");
    Find(understand, "understand");
    Find(image2, "image2");
    Find(Label3, "Label3");
    Find(label5, "label5");
    Find(dtype, "dtype");
    Find(Label4, "Label4");
    Find(Label6, "Label6");
    Find(labelchange, "labelchange");
    Find(name, "name");
    Find(description, "description");
    Find(kolvo, "kolvo");
    Find(remove, "remove");
    Find(add, "add");
    Find(movecomp, "movecomp");
    Find(tomove, "tomove");
    Find(Label1, "Label1");
    Find(timedelay, "timedelay");
    Find(showgrid, "showgrid");
    Find(flatsrb, "flatsrb");
    Find(usecolors, "usecolors");
    Find(sortgroup, "sortgroup");
    Find(fcolor, "fcolor");
    Find(test, "test");
    Find(binname, "binname");
    Find(bindesc, "bindesc");
    Find(binkolvo, "binkolvo");
    Find(binadd, "binadd");
    Find(findlist, "findlist");
    Find(resetlist, "resetlist");
    Find(removecomp, "removecomp");
    Find(StaticText1, "StaticText1");
    Find(typetofind, "typetofind");
    Find(image3, "image3");
    Find(exactfind, "exactfind");
    Find(listtofind, "listtofind");
    Find(TreeView, "TreeView");
    Find(text, "text");
    Find(Memo1, "Memo1");
    Find(Memo2, "Memo2");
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
