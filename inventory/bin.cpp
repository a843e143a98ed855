// The bin of wanted parts and its match against the stock.
#include "inventory/bin.h"
#include "inventory/category_display.h"
#include "inventory/list_rows.h"
#include "inventory/main_window.h"
#include "inventory/name_edit.h"
#include "inventory/selection.h"
#include "inventory/stock_tables.h"
#include "inventory/take_walk.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/numbers.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {
// Windows-1251 lower case: Latin A..Z, Cyrillic А..Я, and the letters of the other Cyrillic
// alphabets, whose capitals and small letters stand apart in the code page.
unsigned char LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c + ('a' - 'A');
    if (c >= 0xC0 && c <= 0xDF)
        return c + 0x20;
    switch (c) {
    case 0x80:
        return 0x90; // Ђ ђ
    case 0x81:
        return 0x83; // Ѓ ѓ
    case 0x8A:
        return 0x9A; // Љ љ
    case 0x8C:
        return 0x9C; // Њ њ
    case 0x8D:
        return 0x9D; // Ќ ќ
    case 0x8E:
        return 0x9E; // Ћ ћ
    case 0x8F:
        return 0x9F; // Џ џ
    case 0xA1:
        return 0xA2; // Ў ў
    case 0xA3:
        return 0xBC; // Ј ј
    case 0xA5:
        return 0xB4; // Ґ ґ
    case 0xA8:
        return 0xB8; // Ё ё
    case 0xAA:
        return 0xBA; // Є є
    case 0xAF:
        return 0xBF; // Ї ї
    case 0xB2:
        return 0xB3; // І і
    case 0xBD:
        return 0xBE; // Ѕ ѕ
    default:
        return c;
    }
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerByte(static_cast<unsigned char>(x)) ==
                      LowerByte(static_cast<unsigned char>(y));
           });
}

// The bin keeps its category only as the name, so the match finds the number again. This is
// the one comparison of the program that ignores letter case.
int32_t CategoryOfCaption(const std::string& caption) {
    const TComboBox* combo = Unit1::base->ComboBox;
    for (int i = 0; i < combo->ItemCount(); ++i)
        if (SameIgnoringCase(combo->Item(i), caption))
            return i;
    return -1;
}

// Drops the first n rows in one change; a selected row among them is no longer selected, and
// one behind them keeps its row.
void DropFirstRows(TListView& list, int n) {
    const int selected = list.ItemIndex();
    std::vector<TListRow> rows = list.TakeRows();
    rows.erase(rows.begin(), rows.begin() + n);
    list.ReplaceRows(std::move(rows));
    list.SetItemIndex(selected >= n ? selected - n : -1);
}
} // namespace

void AddBinRow(const std::string& status, uint8_t category, const std::string& name,
               const std::string& needed, const std::string& description, int32_t available,
               const std::string& found) {
    Tbase* b = Unit1::base;
    TListRow row;
    row.imageIndex = status == "ready"    ? 3
                     : status == "green"  ? 0
                     : status == "yellow" ? 1
                     : status == "red"    ? 2
                                          : 0;
    row.caption = CategoryName(category);
    const int64_t want = StrToInt(needed);
    const std::string shortfall = want > available ? IntToStr(want - available) : std::string("0");
    row.subItems = {name, description, needed, shortfall, found};
    LastListItem = b->listtofind->Add(std::move(row));
}

uint32_t SelectionQuantity() {
    uint32_t sum = 0;
    for (uint32_t k = 1; k <= HitCount; ++k)
        sum += PartQuantity[HitList[k]];
    return sum;
}

void RateBinRow(int32_t row, uint32_t available) {
    // A copy: the rated row is appended to the same list.
    const TListRow source = Unit1::base->listtofind->Row(row);
    const std::string needed = SubItem(source, kNeeded);
    const uint32_t want = uint32_t(std::max<int32_t>(0, StrToInt(needed)));
    std::string status = available >= want ? "green" : "yellow";
    if (available == 0)
        status = "red";
    // More pieces than a signed count holds are still more than any row needs.
    const int32_t shown =
        int32_t(std::min<uint32_t>(available, uint32_t(std::numeric_limits<int32_t>::max())));
    AddBinRow(status, uint8_t(CategoryOfCaption(source.caption)), SubItem(source, kName), needed,
              SubItem(source, kDescription), shown, IntToStr(HitCount));
}

void FindBinParts() {
    Tbase* b = Unit1::base;
    {
        const BatchModeScope batch;
        b->exactsearch->SetChecked(b->exactfind->Checked());
        b->list->Clear();
        const int n = b->listtofind->Count();
        for (int i = 0; i < n; ++i) {
            const TListRow& row = b->listtofind->Row(i);
            const int32_t category = CategoryOfCaption(row.caption);
            SelectRecords(category, SubItem(row, kName), 0, SubItem(row, kDescription));
            RateBinRow(i, SelectionQuantity());
            ShowSelection();
        }
        // The rows the match started from go; their rated copies stay in the same order.
        DropFirstRows(*b->listtofind, b->listtofind->Count() / 2);
    }
    RememberBinMatch();
}

void Tbase::findlistClick(TObject*) {
    if (TakeWalkUnderWay())
        EndTakeMode();
    FindBinParts();
}

void Tbase::binaddClick(TObject*) {
    if (binname->Text().empty()) {
        ShowMessage(A("Введите название детали"));
        return;
    }
    AddBinRow("ready", uint8_t(ComboBox->ItemIndex()), binname->Text(), IntToStr(binkolvo->Value()),
              bindesc->Text(), 0, std::string());
    EndWalkIfListsChanged();
}

void Tbase::listtofindDblClick(TObject*) {
    const int selected = listtofind->ItemIndex();
    if (selected < 0)
        return;
    listtofind->Delete(selected);
    EndWalkIfListsChanged();
}

void Tbase::binnameKeyUp(TObject*, uint16_t&, TShiftState) {
    NameEdited(binname->Text());
    EndWalkIfListsChanged();
}

void Tbase::resetlistClick(TObject*) {
    if (listtofind->Count() == 0)
        return;
    listtofind->Clear();
    EndWalkIfListsChanged();
}
