// Typing a part name: the category guessed from its letter groups and the value it carries.
#include "inventory/name_edit.h"
#include "inventory/category_display.h"
#include "inventory/main_window.h"
#include "inventory/value_notation.h"
#include "toolkit/float_text.h"

void NameEdited(const std::string& text) {
    Tbase* b = Unit1::base;
    const int32_t guess = DetectCategory(text);
    if (guess != b->ComboBox->ItemIndex()) {
        b->ComboBox->SetItemIndex(guess);
        ShowCategory();
    }
    b->understand->SetCaption(FloatToStr(MarkingValue(b->ComboBox->ItemIndex(), text)));
}

void Tbase::nameClick(TObject*) {
    NameEdited(name->Text());
}

void Tbase::nameKeyUp(TObject*, uint16_t&, TShiftState) {
    NameEdited(name->Text());
}
