#pragma once
// Pictures: Windows bitmaps loaded from files, and the lists of 16 x 16 pictures.
#include "toolkit/controls.h"
#include "toolkit/types.h"

#include <memory>
#include <string>
#include <vector>

class QImage;
class TCanvas;
class TImage;
class TTreeView;
namespace toolkit_qt {
class ListModel;
}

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

private:
    const QImage& Image(int index) const;
    friend class TTreeView;
    friend class toolkit_qt::ListModel;
    int width_, height_;
    std::vector<std::unique_ptr<QImage>> images_;
};
