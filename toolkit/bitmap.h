#pragma once
// Pictures: Windows bitmaps loaded from files, and the lists of 16 x 16 pictures.
#include "toolkit/controls.h"
#include "toolkit/types.h"

#include <memory>
#include <string>
#include <vector>

class QImage;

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

    const QImage& Image() const; // toolkit-internal
    // The picture with its transparent colour left out when Transparent is set.
    QImage DrawableImage() const;

private:
    std::unique_ptr<QImage> image_;
};

class TImageList : public TComponent {
public:
    TImageList(int width = 16, int height = 16);
    ~TImageList() override;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Raises EInvalidOperation "Invalid image size" for a picture smaller than the list's size.
    int Add(const TBitmap& image, const TBitmap* mask);
    int Count() const { return int(images_.size()); }
    void Clear();
    const QImage& Image(int index) const; // toolkit-internal

private:
    int width_, height_;
    std::vector<std::unique_ptr<QImage>> images_;
};
