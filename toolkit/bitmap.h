#pragma once
// Pictures: Windows bitmaps loaded from files or drawn from the program's resources.
#include "toolkit/types.h"

#include <memory>
#include <string>

class QImage;
class TCanvas;
class TImage;
class TImageList;

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);

    // Windows bitmaps only; any other file raises EInvalidGraphic "Bitmap image is not valid".
    void LoadFromFile(const std::string& name);
    // A picture carried with the program (SVG or PNG resource path), drawn at width x height.
    void LoadFromResource(const std::string& path, int width, int height);
    int Width() const;
    int Height() const;
    bool Empty() const;
    TColor Pixel(int x, int y) const;

    bool Transparent = false;
    TColor TransparentColor = clBlack;

private:
    const QImage& Image() const;
    // The picture with its transparent colour left out when Transparent is set.
    QImage DrawableImage() const;
    std::unique_ptr<QImage> image_;
    friend class TCanvas;
    friend class TImage;
    friend class TImageList;
};
