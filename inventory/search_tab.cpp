// The search tab, the two buttons beside the category picker, and sorting the parts list.
#include "inventory/search_tab.h"
#include "inventory/category_display.h"
#include "inventory/main_window.h"
#include "inventory/part_sort.h"
#include "inventory/selection.h"
#include "inventory/take_walk.h"
#include "toolkit/application.h"

void Tbase::snameClick(TObject*) {
    findname->SetEnabled(sname->Checked());
}
void Tbase::skolvoClick(TObject*) {
    findkolvo->SetEnabled(skolvo->Checked());
}
void Tbase::sdescClick(TObject*) {
    finddesc->SetEnabled(sdesc->Checked());
}

void Tbase::finditClick(TObject*) {
    const int c = ComboBox->ItemIndex();
    FilterCategory = c > 0 ? c : -1;
    FilterName = sname->Checked() ? findname->Text() : std::string();
    // The field's top value 65536 does not fit the 16-bit criterion: it means none.
    FilterQuantity = skolvo->Checked() ? uint16_t(findkolvo->Value()) : 0;
    FilterDescription = sdesc->Checked() ? finddesc->Text() : std::string();
    RefreshSelection();
}

void Tbase::resetparamsClick(TObject*) {
    ShowCategory();
}

void Tbase::resClick(TObject*) {
    FilterCategory = 0;
    FilterName.clear();
    FilterQuantity = 0;
    FilterDescription.clear();
    RefreshSelection();
    ShowCategory();
}

void Tbase::searchShow(TObject*) {
    ComboBox->SetItemIndex(0);
}

void Tbase::listColumnClick(TObject*, int Column) {
    // A sort moves the rows a walk goes through, as a change on the bin tab does.
    if (TakeWalkUnderWay())
        EndTakeMode();
    SortPartsList(uint8_t(Column));
}

void SortPartsList(uint8_t column) {
    TListView* list = Unit1::base->list;
    Application->SetBusyCursor(true);
    struct CursorBack {
        ~CursorBack() { Application->SetBusyCursor(false); }
    } cursorBack;
    if (list->Count() < 2)
        return;
    // Sort a copy of the rows and hand the list its new order in one change; the captions
    // (always empty), the selection and the focus stay at their positions.
    std::vector<TListRow> rows = list->TakeRows();
    std::vector<PartRow> parts(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& s = rows[i].subItems;
        s.resize(3);
        parts[i] = PartRow{rows[i].imageIndex, std::move(s[0]), std::move(s[1]), std::move(s[2])};
    }
    auto giveBack = [&] {
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].imageIndex = parts[i].imageIndex;
            rows[i].subItems = {std::move(parts[i].name), std::move(parts[i].quantity),
                                std::move(parts[i].description)};
        }
        list->ReplaceRows(std::move(rows));
    };
    try {
        SortRows(parts, column);
    } catch (...) {
        giveBack(); // the order reached when the comparison failed
        throw;
    }
    giveBack();
}
