// Category pictures and the display of the chosen category.
#include "inventory/category_display.h"
#include "inventory/main_window.h"
#include "inventory/search_tab.h"
#include "inventory/selection.h"
#include "inventory/stock_tables.h"
#include "toolkit/canvas.h"
#include "toolkit/encoding.h"
#include "toolkit/file_names.h"
#include "toolkit/image_list.h"
#include "toolkit/numbers.h"

namespace {
std::string PictureFile(int32_t n) {
    return DataPath + "bmp\\" + PicturePrefix(n) + IntToStr(n) + ".bmp";
}

// The picture last drawn beside the picker. The window's surface keeps what is drawn on it, so
// the picture has to go with the picker when the picker moves, as its caption does.
std::unique_ptr<TBitmap> PickerPicture;

void BlankPickerSquare() {
    Tbase* b = Unit1::base;
    TCanvas* canvas = b->Canvas();
    canvas->Brush.Color = b->Color();
    canvas->Pen.Color = b->Color();
    const int l = b->ComboBox->Left(), t = b->ComboBox->Top(), w = b->ComboBox->Width();
    canvas->Rectangle(l + w, t, l + w + 16, t + 16);
}

void DrawPickerPicture() {
    BlankPickerSquare();
    const TComboBox* combo = Unit1::base->ComboBox;
    Unit1::base->Canvas()->Draw(combo->Left() + combo->Width(), combo->Top(), *PickerPicture);
}
} // namespace

std::unique_ptr<TBitmap> WorkBitmap;

std::string CategoryName(int32_t category) {
    const TComboBox* combo = Unit1::base->ComboBox;
    return category >= 0 && category < combo->ItemCount() ? combo->Item(category) : std::string();
}

std::string PicturePrefix(int32_t n) {
    return n < 10 ? "0" : "";
}

void LoadCategoryPictures() {
    for (int32_t n = 0; FileExists(PictureFile(n)); ++n) {
        WorkBitmap->LoadFromFile(PictureFile(n));
        Unit1::base->ImageList1->Add(*WorkBitmap, WorkBitmap.get());
    }
}

void ShowCategory() {
    Tbase* b = Unit1::base;
    const int c = b->ComboBox->ItemIndex();
    const std::string categoryName = CategoryName(c);
    if (FileExists(PictureFile(c))) {
        WorkBitmap->LoadFromFile(PictureFile(c));
        WorkBitmap->TransparentColor = WorkBitmap->Pixel(15, 15);
        WorkBitmap->Transparent = true;
        PickerPicture = std::make_unique<TBitmap>(*WorkBitmap);
        DrawPickerPicture();
        b->image2->Repaint();
        b->image2->Canvas()->StretchDraw({0, 0, 32, 32}, *WorkBitmap);
        b->dtype->SetCaption(categoryName);
        b->image1->Repaint();
        b->image1->Canvas()->Draw(0, 0, *WorkBitmap);
        b->typetofind->SetCaption(categoryName);
        // The bin tab shows the picture inside its label.
        b->image3->Repaint();
        b->image3->Canvas()->Draw(b->image3->Width() - 16, 0, *WorkBitmap);
    }
    b->labelf->SetCaption(A("Искать в разделе") + "\r" + categoryName);
    b->labelchange->SetCaption(categoryName);
    FilterCategory = c != 0 ? c : -1;
    RefreshSelection();
    const int k = b->sortgroup->ItemIndex();
    if (k > 0)
        SortPartsList(uint8_t(k - 1));
}

void MoveCategoryPicker(int top) {
    Tbase* b = Unit1::base;
    if (b->ComboBox->Top() == top)
        return;
    BlankPickerSquare();
    b->ComboBox->SetTop(top);
    if (PickerPicture)
        DrawPickerPicture();
}

void ResetCategoryDisplay() {
    WorkBitmap.reset();
    PickerPicture.reset();
}

void Tbase::ComboBoxChange(TObject*) {
    const int c = ComboBox->ItemIndex();
    labelchange->SetCaption(A("Добавить в раздел") + "\r" + CategoryName(c));
    if (!BatchMode)
        ShowCategory();
}
