#pragma once
// The standard controls: buttons, labels, edit fields, check boxes, combo boxes, radio groups,
// memos, static texts, bevels, spin edits and pictures.
#include "toolkit/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit_qt {
class ImageWidget;
class SpinWidget;
} // namespace toolkit_qt
class TestAccess;

class TCanvas;
class TBitmap;
class TJPEGImage;

class TButton : public TWinControl {
public:
    TButton();
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    void ApplyLayoutText(const std::string& text) override { SetCaption(text); }

private:
    std::string caption_;
};

class TBitBtn : public TButton {};

// A caption, and a surface that code may draw on (several labels serve as picture frames).
class TLabel : public TControl {
public:
    TLabel();
    ~TLabel() override;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    void SetFontColor(TColor c);
    void SetColor(TColor c) override;
    TCanvas* Canvas() override { return canvas_.get(); }
    void ApplyLayoutText(const std::string& text) override { SetCaption(text); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
    TColor FontColor() const { return fontColor_; }

private:
    void Fit();
    std::string caption_;
    bool autoSize_ = true, transparent_ = false;
    TColor fontColor_ = clWindowText;
    std::unique_ptr<TCanvas> canvas_;
};

class TStaticText : public TLabel {};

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
    int LineCount() const { return int(lines_.size()); }
    std::string Line(int i) const { return lines_.at(size_t(i)); }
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
    void Sync();
    void PullFromWidget() const;
    mutable std::vector<std::string> lines_;
    bool readOnly_ = false;
};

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
    int ItemIndex() const { return itemIndex_; }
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
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    bool quiet_ = false;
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

class TBevel : public TControl {
public:
    TBevel();
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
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

// A picture control: a bitmap, a JPEG or a drawing, and a surface for code to draw on.
class TImage : public TControl {
public:
    TImage();
    ~TImage() override;
    void SetBitmap(const TBitmap& b);
    void SetJPEG(std::unique_ptr<TJPEGImage> jpeg);
    TJPEGImage* JPEG() const { return jpeg_.get(); }
    // Draws the picture again directly on the control (no repaint of anything else).
    void Redraw();
    bool AutoSize = false;
    TCanvas* Canvas() override { return canvas_.get(); }
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;

private:
    // Paints the picture; a JPEG is decoded at its first paint.
    void PaintPicture();
    friend class toolkit_qt::ImageWidget;

    std::unique_ptr<TBitmap> bitmap_;
    std::unique_ptr<TJPEGImage> jpeg_;
    std::unique_ptr<TCanvas> canvas_;
    bool decodeFailed_ = false;
};
