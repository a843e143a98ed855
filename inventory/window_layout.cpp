// Sizes and places of the page control, the parts list and the bin list per tab. The window has
// no layout manager: these handlers work from its outer height H and width W alone.
#include "inventory/category_display.h"
#include "inventory/main_window.h"
#include "inventory/take_walk.h"

#include <algorithm>

namespace {
constexpr int kCompactHeight = 153;
constexpr int kBinPage = 3;
constexpr int kHelpPage = 4;

// A very low window gives negative sizes; a control cannot be less than nothing.
int AtLeastZero(int v) {
    return std::max(0, v);
}

int BinHeight(int h) {
    return AtLeastZero(h / 2 - 50);
}
int HelpHeight(int h) {
    return AtLeastZero(h - 80);
}
} // namespace

void Tbase::FormResize(TObject*) {
    // Narrower than the page control would cut it off; setting the width resizes once more.
    if (Width() < pagecontrol->Width() + 30)
        SetWidth(pagecontrol->Width() + 30);
    const int w = Width(), h = Height();
    // The status bar lies along the bottom edge of the client area at any height.
    StatusBar->SetBounds(0, ClientHeight() - StatusBar->Height(), w, StatusBar->Height());
    list->SetWidth(AtLeastZero(w - 25));
    list->SetHeight(AtLeastZero(h - list->Top() - 50));
}

void Tbase::binShow(TObject*) {
    const int h = Height();
    pagecontrol->SetHeight(BinHeight(h));
    listtofind->SetHeight(AtLeastZero(pagecontrol->Height() - listtofind->Top() - 30));
    resetparams->SetTop(h / 2 - 30);
    MoveCategoryPicker(h / 2 - 30);
    list->SetTop(h / 2);
    list->SetHeight(AtLeastZero(h - list->Top() - 50));
    getparams->SetTop(ComboBox->Top());
}

void Tbase::binHide(TObject*) {
    pagecontrol->SetHeight(kCompactHeight);
    resetparams->SetTop(pagecontrol->Top() + pagecontrol->Height() + 5);
    MoveCategoryPicker(resetparams->Top());
    list->SetTop(ComboBox->Top() + 30);
    list->SetHeight(AtLeastZero(Height() - list->Top() - 50));
    getparams->SetTop(ComboBox->Top());
    // Leaving the bin abandons a take walk without applying it.
    EndTakeMode();
}

void Tbase::binMouseMove(TObject*, TShiftState, int, int) {
    // A change of tab by keyboard leaves the bin page compact; the first move over it mends that.
    if (pagecontrol->Height() < Height() / 2 - 100)
        pagecontrol->SetHeight(BinHeight(Height()));
}

void Tbase::helpShow(TObject*) {
    pagecontrol->SetHeight(HelpHeight(Height()));
}

void Tbase::helpHide(TObject*) {
    // During a change of tab the index is still the old one, so leaving help always compacts.
    if (pagecontrol->ActivePageIndex() != kBinPage)
        pagecontrol->SetHeight(kCompactHeight);
}

void Tbase::pagecontrolMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // Runs after a press on a tab has made the new tab active and mends what the hide of the old
    // tab undid.
    if (pagecontrol->ActivePageIndex() == kHelpPage)
        pagecontrol->SetHeight(HelpHeight(Height()));
    if (pagecontrol->ActivePageIndex() == kBinPage)
        pagecontrol->SetHeight(BinHeight(Height()));
}
