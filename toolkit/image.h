#pragma once
// The picture control: a bitmap, a JPEG or a drawing surface of its own.
#include "toolkit/controls.h"

#include <memory>
#include <string>

namespace toolkit_qt {
class ImageWidget;
} // namespace toolkit_qt
class TCanvas;
class TBitmap;
class TJPEGImage;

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
