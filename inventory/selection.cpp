// The selection: the stored filter, the hit list, and the parts list that shows them.
#include "inventory/selection.h"
#include "common/contains_text.h"
#include "inventory/category_display.h"
#include "inventory/list_rows.h"
#include "inventory/main_window.h"
#include "inventory/stock_tables.h"
#include "inventory/take_walk.h"
#include "refbook/reference_window.h"
#include "toolkit/encoding.h"
#include "toolkit/numbers.h"

int32_t FilterCategory = -1;
std::string FilterName;
uint16_t FilterQuantity = 0;
std::string FilterDescription;
std::vector<uint16_t> HitList(RecordSlots);
uint16_t HitCount = 0;
int LastListItem = -1;

namespace {
bool TextMatches(const std::string& record, const std::string& wanted, bool whole) {
    return whole ? record == wanted : ContainsText(record, wanted);
}
} // namespace

void SelectRecords(int32_t category, const std::string& name, uint32_t quantity,
                   const std::string& description) {
    HitCount = 0;
    const bool byCategory = category >= 0, byName = !name.empty(), byQuantity = quantity != 0,
               byDescription = !description.empty();
    const bool whole = Unit1::base->exactsearch->Checked();
    for (uint32_t r = 1; r <= PartCount; ++r) {
        if (byCategory && PartCategory[r] != uint32_t(category))
            continue;
        if (byName && !TextMatches(PartName[r], name, whole))
            continue;
        if (byQuantity && PartQuantity[r] != quantity)
            continue;
        if (byDescription && !TextMatches(PartDescription[r], description, whole))
            continue;
        HitList[++HitCount] = uint16_t(r);
    }
}

void ShowSelection() {
    TListView* list = Unit1::base->list;
    if (!BatchMode)
        list->Clear();
    uint32_t sum = 0;
    for (uint32_t k = 1; k <= HitCount; ++k) {
        uint16_t r = HitList[k];
        AddPartRow(uint8_t(PartCategory[r] & 0xFF), PartName[r], PartQuantity[r],
                   PartDescription[r]);
        sum += PartQuantity[r];
    }
    ShowStatus(A("В списке наименований: ") + IntToStr(HitCount) + A(" деталей ") + IntToStr(sum));
}

void AddPartRow(uint8_t category, const std::string& name, uint16_t quantity,
                const std::string& description) {
    TListRow row;
    row.imageIndex = category;
    row.subItems = {name, IntToStr(quantity), description};
    LastListItem = Unit1::base->list->Add(std::move(row));
}

void ResetSelection() {
    FilterCategory = -1;
    FilterName.clear();
    FilterQuantity = 0;
    FilterDescription.clear();
    HitCount = 0;
    LastListItem = -1;
}

void RefreshSelection() {
    // The refresh replaces the rows a take walk goes through: the walk ends first, so that the
    // list is rebuilt rather than appended to under the walk's batch mode.
    if (TakeWalkUnderWay())
        EndTakeMode();
    SelectRecords(FilterCategory, FilterName, FilterQuantity, FilterDescription);
    ShowSelection();
}

void ListRowSelected() {
    Tbase* b = Unit1::base;
    int selected = b->list->ItemIndex();
    if (selected < 0)
        return;
    const TListRow& row = b->list->Row(selected);
    b->name->SetText(SubItem(row, kPartName));
    int32_t quantity = 0;
    TryStrToInt(SubItem(row, kPartQuantity), quantity);
    b->kolvo->SetValue(quantity);
    int index = row.imageIndex;
    b->dtype->SetCaption(CategoryName(index));
    b->description->SetText(SubItem(row, kPartDescription));
    b->ComboBox->SetItemIndex(index);
    LookUpInReferenceBook(b->name->Text());
}

void LookUpInReferenceBook(const std::string& name) {
    params::main->Edit1->SetText(name);
    params::main->find->Click();
}

void Tbase::listMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    ListRowSelected();
}

void Tbase::listKeyUp(TObject*, uint16_t&, TShiftState) {
    ListRowSelected();
}
