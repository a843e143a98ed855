#pragma once
// Choices: the check box, the combo box and the radio group.
#include "toolkit/controls.h"

#include <string>
#include <vector>

class TestAccess;

class TCheckBox : public TWinControl {
public:
    TCheckBox();
    bool Checked() const { return checked_; }
    // From code: runs OnClick only when the state really changes; errors reach the caller.
    void SetChecked(bool c);
    void SetCaption(const std::string& c);
    void ApplyLayoutText(const std::string& text) override { SetCaption(text); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    // The user ticked or cleared the box.
    void UserToggled(bool c);
    bool checked_ = false;
    friend class TestAccess;
};

// The drop-down list is as wide as its longest item needs, however narrow the box.
class TComboBox : public TWinControl {
public:
    TComboBox();
    int ItemCount() const { return int(items_.size()); }
    const std::string& Item(int i) const { return items_.at(size_t(i)); }
    void AddItem(const std::string& s);
    void ClearItems();
    // -1 when no item is chosen, and after the user typed into the field.
    int ItemIndex() const;
    // From code: raises no change event; -1 chooses nothing and empties the text.
    void SetItemIndex(int i);
    std::string Text() const;
    void SetText(const std::string& t);
    void SetColor(TColor c) override;
    void ApplyLayoutText(const std::string& text) override { SetText(text); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    // Raised by the user's choice of an item or by typing into the field.
    TNotifyEvent OnChange;

private:
    // The user chose item i from the list, or typed into the field.
    void UserChose(int i);
    void UserTyped();
    // The items whole; the widget's list holds them as shown, and the current item.
    std::vector<std::string> items_;
    // The user typed since an item was chosen, or Qt took the text for an item at the end of
    // editing: the widget's current item is not chosen, and the field names no item.
    bool typedOver_ = false;
    friend class TestAccess;
};

class TRadioGroup : public TWinControl {
public:
    TRadioGroup();
    int ItemCount() const { return int(items_.size()); }
    const std::string& Item(int i) const { return items_.at(size_t(i)); }
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    void SetCaption(const std::string& c);
    void ApplyLayoutText(const std::string& text) override { SetCaption(text); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    void ApplyGeometry() override;

private:
    // The user chose button i.
    void UserChose(int i);
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};
