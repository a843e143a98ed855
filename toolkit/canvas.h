#pragma once
// Drawing from code onto a surface the control keeps and shows again at every repaint.
#include "toolkit/types.h"

#include <functional>
#include <memory>
#include <string>

class QImage;
class QWidget;
class TBitmap;
class TJPEGImage;
class TestAccess;
namespace toolkit_qt {
class QtAccess;
}

struct TBrush {
    TColor Color = clWhite;
};
struct TPen {
    TColor Color = clBlack;
};
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
    TColor Color = clWindowText;
};

class TCanvas {
public:
    ~TCanvas();

    TBrush Brush;
    TPen Pen;
    TFont Font;

    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const TRect& r, const TBitmap& bitmap);
    void Draw(int x, int y, const TJPEGImage& picture);

    // Forgets everything drawn (the control was repainted from scratch).
    void Clear();
    // True while the owner's own paint event runs: drawing then needs no further repaint.
    static bool InPaint();
    static void SetInPaint(bool v);

private:
    // Made by the controls that own one. Drawing outside the owner's paint event marks the owner
    // for repainting: through `invalidate` when given, else by a plain update of the owner's
    // widget.
    explicit TCanvas(QWidget* owner, std::function<void()> invalidate = {});
    const QImage& Surface() const;
    friend class TestAccess;
    friend class toolkit_qt::QtAccess;
    void DrawImage(int x, int y, const QImage& image);
    void Ensure(int w, int h);
    void Changed();
    QWidget* owner_;
    std::function<void()> invalidate_;
    std::unique_ptr<QImage> surface_;
};
