#pragma once
// Buttons, labels, static texts and bevels.
#include "toolkit/controls.h"

#include <memory>
#include <string>

class TCanvas;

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

class TBevel : public TControl {
public:
    TBevel();
    bool ApplyLayoutSetting(const std::string& key, const std::string& value) override;
};
