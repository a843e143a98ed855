// Editing the stock (add, take away, move) and the add button's double-click guard.
#include "inventory/main_window.h"
#include "inventory/selection.h"
#include "inventory/stock_store.h"
#include "inventory/stock_tables.h"
#include "inventory/value_notation.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/numbers.h"

#include <string>
#include <vector>

namespace {
constexpr uint32_t MaxQuantity = 65535;

// The total as a signed 32-bit number, made positive (unsigned negation, so even the lowest
// signed value has its magnitude).
uint32_t AbsoluteTotal() {
    const int32_t t = int32_t(TotalParts);
    return t < 0 ? uint32_t(0) - uint32_t(t) : uint32_t(t);
}

void ShowTotal() {
    ShowStatus(IntToStr(TotalParts) + A(" деталей"));
}

// Puts a check box back as it was at the end of the scope, also when the operation stops with an
// error; after Keep() it stays as it is then.
class CheckBoxBack {
public:
    explicit CheckBoxBack(TCheckBox* box) : box_(box), was_(box->Checked()) {}
    ~CheckBoxBack() {
        if (!kept_)
            box_->SetChecked(was_);
    }
    void Keep() { kept_ = true; }
    CheckBoxBack(const CheckBoxBack&) = delete;
    CheckBoxBack& operator=(const CheckBoxBack&) = delete;

private:
    TCheckBox* box_;
    bool was_;
    bool kept_ = false;
};

std::string PartText(uint16_t r) {
    return PartName[r] + " " + PartDescription[r];
}

std::string OverfullRecordText(uint16_t r, int q) {
    return A("Нельзя добавить ") + IntToStr(q) + A(" шт. к детали ") + PartText(r) +
           A(": в базе ее ") + IntToStr(PartQuantity[r]) +
           A(" шт., а в одной записи помещается не больше ") + IntToStr(MaxQuantity) +
           A(". Ничего не изменено.");
}

std::string OverfullNewRecordText(int q) {
    return A("Нельзя добавить ") + IntToStr(q) +
           A(" шт. одной записью: в ней помещается не больше ") + IntToStr(MaxQuantity) +
           A(". Ничего не изменено.");
}

// What a move changes in the tables, as the move found it, so that a move whose add is refused
// can give back what its take-away removed: the counters, the quantity of each record the move
// changes, and the whole of each slot that a removal or an append writes over. Each slot is
// kept before its first change; the other records are left alone.
class MoveUndo {
public:
    MoveUndo() : count_(PartCount), total_(TotalParts) {}
    MoveUndo(const MoveUndo&) = delete;
    MoveUndo& operator=(const MoveUndo&) = delete;

    // Before the quantity of record r changes.
    void KeepQuantity(uint16_t r) { Slot(r); }
    // Before slot r is written over whole. A slot past the records the move found holds nothing
    // to give back.
    void KeepRecord(uint32_t r) {
        if (r == 0 || r > count_)
            return;
        Kept& k = Slot(uint16_t(r));
        if (k.whole)
            return;
        // Only whole writes change these, and none has reached the slot yet.
        k.whole = true;
        k.category = PartCategory[r];
        k.name = PartName[r];
        k.description = PartDescription[r];
    }
    void Restore() const {
        for (const Kept& k : kept_) {
            PartQuantity[k.slot] = k.quantity;
            if (k.whole) {
                PartCategory[k.slot] = k.category;
                PartName[k.slot] = k.name;
                PartDescription[k.slot] = k.description;
            }
        }
        PartCount = count_;
        TotalParts = total_;
    }

private:
    struct Kept {
        uint16_t slot = 0, quantity = 0;
        bool whole = false;
        uint16_t category = 0;
        std::string name, description;
    };
    Kept& Slot(uint16_t r) {
        for (Kept& k : kept_)
            if (k.slot == r)
                return k;
        Kept& k = kept_.emplace_back();
        k.slot = r;
        k.quantity = PartQuantity[r];
        return k;
    }
    std::vector<Kept> kept_; // a few slots: the records a take-away and an add touch
    uint16_t count_;
    uint32_t total_;
};

// Returns the pieces really taken away: none when the part is missing, the stock when it falls
// short. A move's undo keeps what the take-away changes.
int32_t TakeAway(int32_t q, MoveUndo* undo) {
    if (HitCount == 0) {
        ShowMessage(A("Нет такой детали"));
        return 0;
    }
    const uint16_t h = HitList[1];
    if (undo)
        undo->KeepQuantity(h);
    const int32_t s = PartQuantity[h];
    int32_t left = s - q;
    if (left < 0) {
        ShowMessage(A("Не хватает ") + IntToStr(q - s) + A("детали: ") + PartText(h));
        TotalParts = AbsoluteTotal() - uint32_t(s);
        left = 0;
    } else {
        TotalParts = AbsoluteTotal() - uint32_t(q);
    }
    PartQuantity[h] = uint16_t(left);
    ShowTotal();
    if (left == 0) {
        if (undo)
            undo->KeepRecord(FirstEmptyRecord());
        DeleteEmptyRecord();
    }
    return s - left;
}

// Refuses (raising, before anything changes) an add the 16-bit quantities or the tables cannot
// hold; a stored quantity never wraps.
void Add(int32_t c, const std::string& n, int32_t q, const std::string& d, MoveUndo* undo) {
    if (HitCount > 0) {
        const uint16_t h = HitList[1];
        if (uint32_t(PartQuantity[h]) + uint32_t(q) > MaxQuantity)
            throw Exception(OverfullRecordText(h, q));
        if (undo)
            undo->KeepQuantity(h);
        PartQuantity[h] = uint16_t(PartQuantity[h] + q);
        TotalParts = AbsoluteTotal() + uint32_t(q);
    } else {
        if (uint32_t(q) > MaxQuantity)
            throw Exception(OverfullNewRecordText(q));
        if (undo)
            undo->KeepRecord(uint32_t(PartCount) + 1);
        const uint16_t r = AppendRecord(uint16_t(c), n, uint16_t(q), d);
        AddPartRow(uint8_t(PartCategory[r] & 0xFF), PartName[r], PartQuantity[r],
                   PartDescription[r]);
        TotalParts = AbsoluteTotal() + PartQuantity[r];
    }
    ShowTotal();
}

// An add or remove of q pieces as the fields of the tab describe it; returns the pieces taken
// away (a remove) or q (an add). Within a move, its undo keeps what the change touches.
int32_t ChangeStock(Tbase& b, int32_t q, MoveUndo* undo = nullptr) {
    int32_t changed = q;
    {
        CheckBoxBack exactBack(b.exactsearch);
        b.exactsearch->SetChecked(true);
        std::string d = b.description->Text();
        if (d.empty())
            d = " ";
        const int32_t c = b.ComboBox->ItemIndex();
        std::string n = b.name->Text();
        // Categories 1 to 6 are stored in the standard notation, so two spellings of one value
        // reach one record. Category 7 (trimmer capacitors) is read for the sort like the other
        // capacitors but kept as typed: its names give a range ("4/20пф"), which one value in
        // the notation would lose. The range here differs from the sort's on purpose.
        if (c > 0 && c < 7)
            n = ValueToMarking(MarkingValue(c, n));
        SelectRecords(c, n, 0, d);
        if (HitCount > 1)
            ShowMessage("Detected double");
        if (b.remove->Checked())
            changed = TakeAway(q, undo);
        else
            Add(c, n, q, d, undo);
        if (!BatchMode)
            RefreshSelection();
    }
    b.delay->SetEnabled(true);
    b.add->SetEnabled(false);
    return changed;
}
} // namespace

void Tbase::addClick(TObject*) {
    // A text typed outside the field's range counts as the field would hold it.
    ChangeStock(*this, kolvo->CheckValue(kolvo->Value()));
}

void Tbase::removeClick(TObject*) {
    add->SetCaption(remove->Checked() ? A("Убрать") : A("Добавить"));
}

void Tbase::movecompClick(TObject*) {
    const int t = tomove->ItemIndex();
    if (t <= 0)
        return;
    // The add under t must be able to read the name before anything is taken away.
    if (t < 7)
        (void)MarkingValue(t, name->Text());
    const int c = ComboBox->ItemIndex();
    MoveUndo undo;
    // A move that stops half-way leaves "Убрать" as it found it.
    CheckBoxBack removeBack(remove);
    remove->SetChecked(true);
    // Only what was really taken away arrives under t: the stock gains no pieces by a move.
    const int32_t taken = ChangeStock(*this, kolvo->CheckValue(kolvo->Value()), &undo);
    ComboBox->SetItemIndex(t);
    remove->SetChecked(false);
    try {
        if (taken > 0)
            ChangeStock(*this, taken, &undo);
    } catch (...) {
        // The add was refused: the quantity taken away goes back where it was.
        undo.Restore();
        ComboBox->SetItemIndex(c);
        if (!BatchMode)
            RefreshSelection();
        throw;
    }
    removeBack.Keep();
    resetparams->Click();
}

void Tbase::delayTimer(TObject*) {
    add->SetEnabled(true);
    delay->SetEnabled(false);
}
