// The take walk: wanted parts taken out of the stock step by step.
#include "inventory/take_walk.h"
#include "inventory/bin.h"
#include "inventory/category_display.h"
#include "inventory/list_rows.h"
#include "inventory/main_window.h"
#include "inventory/selection.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/numbers.h"

#include <algorithm>

uint32_t BinRow = 0;
uint16_t RowInGroup = 0;
int32_t TakenForRow = 0;
uint32_t ListRow = 0;
std::vector<uint8_t> TakeCategory;
std::vector<std::string> TakeName;
std::vector<std::string> TakeDescription;
std::vector<int32_t> TakeQuantity;
uint32_t TakeCount = 0;
std::string TakeReport;

namespace {
bool Walking = false;
// The stamps of both lists when they last held one bin match.
bool MatchKnown = false;
uint64_t MatchedBin = 0, MatchedParts = 0;
// The prompt loop runs; a prompt asked for meanwhile is shown by the loop, not by a new call.
bool Prompting = false, PromptAgain = false;

const char CR = '\r';

int32_t Number(const std::string& text) {
    int32_t v = 0;
    return TryStrToInt(text, v) ? v : 0;
}

std::string Rule() {
    return std::string(33, '_') + CR;
}

std::string GroupHeader(uint32_t k, const TListRow& bin) {
    return IntToStr(k) + ". " + bin.caption + " " + SubItem(bin, kName) + " " +
           SubItem(bin, kDescription) + " " + CR;
}

// The walk may go on only over the very rows the match produced, and only inside them.
bool WalkRowsThere() {
    const Tbase* b = Unit1::base;
    return BinMatchHeld() && BinRow < uint32_t(b->listtofind->Count()) &&
           ListRow < uint32_t(b->list->Count());
}

// Shows the proposal for the current row; true when it is 0 and passes by itself.
bool PromptCurrentRow() {
    Tbase* b = Unit1::base;
    if (!Walking)
        return false;
    if (!WalkRowsThere()) {
        EndTakeMode();
        return false;
    }
    const TListRow& bin = b->listtofind->Row(int(BinRow));
    const TListRow& part = b->list->Row(int(ListRow));
    const int32_t still = std::max<int32_t>(0, Number(SubItem(bin, kNeeded)) - TakenForRow);
    const std::string partName = SubItem(part, kPartName);
    b->output->SetCaption("N" + IntToStr(int64_t(BinRow) + 1) + " " + SubItem(bin, kName) + " " +
                          SubItem(bin, kDescription) + A(" взять: ") + partName + " " +
                          SubItem(part, kPartDescription) + A(" еще надо ") + IntToStr(still));
    const uint32_t stock = uint32_t(std::max<int32_t>(0, Number(SubItem(part, kPartQuantity))));
    const uint32_t limit = MinOf(uint32_t(still), stock);
    b->takecomp->SetMaxValue(int(limit));
    b->takecomp->SetValue(int(limit));
    LookUpInReferenceBook(partName);
    return limit == 0;
}

void ClearTakes() {
    TakeCategory.clear();
    TakeName.clear();
    TakeDescription.clear();
    TakeQuantity.clear();
    TakeCount = 0;
}

void RecordTake(const TListRow& part, int32_t v) {
    const uint8_t category = uint8_t(part.imageIndex & 0xFF);
    TakeCategory.push_back(category);
    TakeName.push_back(SubItem(part, kPartName));
    TakeDescription.push_back(SubItem(part, kPartDescription));
    TakeQuantity.push_back(v);
    TakeReport += CategoryName(category) + " " + SubItem(part, kPartName) + " " +
                  SubItem(part, kPartDescription) + " " + A("взято: ") + IntToStr(v) + ";   ";
    ++TakeCount;
}
} // namespace

void ResetTakeWalk() {
    Walking = false;
    MatchKnown = false;
    MatchedBin = MatchedParts = 0;
    Prompting = PromptAgain = false;
    BinRow = 0;
    RowInGroup = 0;
    TakenForRow = 0;
    ListRow = 0;
    ClearTakes();
    TakeReport.clear();
}

bool TakeWalkUnderWay() {
    return Walking;
}

void RememberBinMatch() {
    MatchKnown = true;
    MatchedBin = Unit1::base->listtofind->Revision();
    MatchedParts = Unit1::base->list->Revision();
}

bool BinMatchHeld() {
    const Tbase* b = Unit1::base;
    return MatchKnown && b && b->listtofind->Revision() == MatchedBin &&
           b->list->Revision() == MatchedParts;
}

void EndWalkIfListsChanged() {
    if (Walking && !BinMatchHeld())
        EndTakeMode();
}

uint32_t MinOf(uint32_t a, uint32_t b) {
    return b < a ? b : a;
}

void ShowTakePrompt() {
    if (Prompting) {
        PromptAgain = true;
        return;
    }
    // A run of proposals of 0 passes as a loop: every pass clicks "OK", whose handler asks
    // for the next prompt, and the loop shows it, so the stack never grows with the run.
    struct Guard {
        Guard() { Prompting = true; }
        ~Guard() { Prompting = false; }
    } guard;
    do {
        PromptAgain = false;
        if (!PromptCurrentRow())
            return;
        Unit1::base->take->Click();
    } while (PromptAgain);
}

namespace {
// The walk reads both lists as the last match left them: a parts list that no longer holds it
// is matched again first. The copies stand where their rows stood, so a selected row stays
// selected.
void MatchAgainUnlessHeld() {
    Tbase* b = Unit1::base;
    if (BinMatchHeld())
        return;
    const int selected = b->listtofind->ItemIndex();
    if (Walking)
        EndTakeMode();
    FindBinParts();
    b->listtofind->SetItemIndex(selected);
}

// The bin rows that found nothing go into the report and leave the bin, whatever the walk's end.
void ReportMissingRows() {
    TListView* bin = Unit1::base->listtofind;
    for (int i = 0; i < bin->Count();) {
        const TListRow& row = bin->Row(i);
        if (SubItem(row, kFound) != "0") {
            ++i;
            continue;
        }
        TakeReport += A("Нет: ") + row.caption + " " + SubItem(row, kName) + " " +
                      SubItem(row, kDescription) + A("нужно: ") + SubItem(row, kNeeded) + CR;
        bin->Delete(i);
    }
}

// The take controls stand in the row of the category picker, in its place.
void PlaceTakeControls() {
    Tbase* b = Unit1::base;
    b->resetparams->Hide();
    b->ComboBox->Hide();
    b->takecomp->Show();
    b->take->Show();
    b->output->SetTop(b->resetparams->Top());
    b->takecomp->SetTop(b->output->Top());
    b->take->SetTop(b->output->Top());
    b->output->Show();
}
} // namespace

void Tbase::removecompClick(TObject*) {
    EndWalkIfListsChanged();
    if (listtofind->Count() == 0)
        return;
    // Judged on the match, not on whatever the list shows now.
    MatchAgainUnlessHeld();
    if (list->Count() == 0)
        return;
    TakeReport.clear();
    BatchMode = true;
    ReportMissingRows();
    // What is left of the bin still agrees with the parts list.
    RememberBinMatch();
    TakeReport += Rule();
    PlaceTakeControls();
    BinRow = 0;
    RowInGroup = 0;
    ListRow = 0;
    TakenForRow = 0;
    ClearTakes();
    output->SetWidth(takecomp->Left() - 50);
    output->SetHeight(20);
    if (listtofind->ItemIndex() >= 0 && listtofind->Count() > 0)
        TakeReport += GroupHeader(1, listtofind->Row(0));
    Walking = true;
    ShowTakePrompt();
}

void Tbase::takeClick(TObject*) {
    if (!Walking)
        return;
    if (!WalkRowsThere()) {
        EndTakeMode();
        return;
    }
    const int32_t v = std::clamp(takecomp->Value(), 0, std::max(0, takecomp->MaxValue()));
    if (v != 0)
        RecordTake(list->Row(int(ListRow)), v);
    ++ListRow;
    ++RowInGroup;
    TakenForRow += v;
    const TListRow& bin = listtofind->Row(int(BinRow));
    if (IntToStr(RowInGroup) == SubItem(bin, kFound)) {
        TakeReport += "[" + IntToStr(TakenForRow) + A(" из ") + SubItem(bin, kNeeded) + "]" + CR;
        ++BinRow;
        TakenForRow = 0;
        if (uint32_t(listtofind->Count()) > BinRow) {
            TakeReport += Rule() + GroupHeader(BinRow + 1, listtofind->Row(int(BinRow)));
        } else {
            TakeReport += A("OK - взять детели,  Отмена - оставить детали");
            // The walk is over: what the answer does to the lists no longer concerns it.
            Walking = false;
            // The user answers on every take: the report is shown whole.
            if (MessageBox(TakeReport, A("Орвика"), MessageButtons::OKCancel, MessageIcon::None,
                           MessageLength::Whole) == ModalResult::OK)
                ApplyTakes();
            EndTakeMode();
        }
        RowInGroup = 0;
    }
    if (Walking && uint32_t(listtofind->Count()) > BinRow)
        ShowTakePrompt();
}

void ApplyTakes() {
    Tbase* b = Unit1::base;
    b->changing->Show();
    b->ComboBox->Show();
    const bool removing = b->remove->Checked();
    {
        const BatchModeScope batch;
        for (uint32_t k = 0; k < TakeCount; ++k) {
            b->remove->SetChecked(true);
            b->ComboBox->SetItemIndex(TakeCategory[k]);
            b->name->SetText(TakeName[k]);
            b->description->SetText(TakeDescription[k]);
            b->kolvo->SetValue(TakeQuantity[k]);
            // A take that fails (a name the remove path cannot read) is reported on its own and
            // must not keep the later takes, nor the restoring steps below, from running.
            RunGuarded([b] { b->add->Click(); });
        }
    }
    b->remove->SetChecked(removing);
    b->findlist->Click();
}

void EndTakeMode() {
    Walking = false;
    Tbase* b = Unit1::base;
    if (b) {
        b->resetparams->Show();
        b->ComboBox->Show();
        b->takecomp->Hide();
        b->take->Hide();
        b->output->Hide();
    }
    BatchMode = false;
}
