#pragma once
// Text entry: the one-line edit field, the memo and the spin edit.
#include "toolkit/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit_qt {
class SpinWidget;
} // namespace toolkit_qt
class TestAccess;

class TEdit : public TWinControl {
public:
    TEdit();
    std::string Text() const;
    // Runs none of the field's key or click handlers.
    void SetText(const std::string& t);
    void SetColor(TColor c) override;
    void SetReadOnly(bool r);
    void ApplyLayoutText(const std::string& text) override { SetText(text); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    TNotifyEvent OnChange;
};

class TMemo : public TWinControl {
public:
    TMemo();
    // The lines as the widget holds them, what the user typed included.
    int LineCount() const;
    // Throws std::out_of_range for a line the memo does not hold.
    std::string Line(int i) const;
    std::vector<std::string> Lines() const;
    void AddLine(const std::string& line);
    // The same as AddLine for each line in turn, in one change of the widget.
    void AddLines(const std::vector<std::string>& lines);
    void SetLines(const std::vector<std::string>& lines);
    void Clear();
    // All lines joined with CR LF.
    std::string Text() const;
    void SetText(const std::string& text);
    void SetReadOnly(bool r);
    bool ReadOnly() const { return readOnly_; }
    void SetWordWrap(bool w);
    void SetVerticalScrollBar(bool on);
    void SetColor(TColor c) override;
    void SetBorder(bool on);
    // An empty text cell keeps the lines that the setting "lines" loaded.
    void ApplyLayoutText(const std::string& text) override {
        if (!text.empty())
            SetText(text);
    }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    bool readOnly_ = false;
};

class TSpinEdit : public TWinControl {
public:
    TSpinEdit();
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int v) { min_ = v; }
    void SetMaxValue(int v) { max_ = v; }
    int Increment = 1;
    // The text read as a number; a text that is no number reads as the minimum.
    int Value() const;
    // From code: first brought into the range (when the range is not empty).
    void SetValue(int v);
    std::string Text() const;
    void SetText(const std::string& t);
    void SetColor(TColor c) override;
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    TNotifyEvent OnChange;
    int CheckValue(int v) const;

private:
    // The user's arrows (or arrow keys), typing, and leaving the field.
    void Step(int steps);
    void TextEditedByUser();
    void FocusLeft();
    friend class TestAccess;
    friend class toolkit_qt::SpinWidget;

    int min_ = 0, max_ = 0;
};
