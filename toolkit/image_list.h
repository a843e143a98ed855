#pragma once
// Lists of equally sized pictures (the parts list's category pictures, the bin status).
#include "toolkit/controls.h"

#include <memory>
#include <vector>

class QImage;
class TBitmap;
class TTreeView;
namespace toolkit_qt {
class ListModel;
} // namespace toolkit_qt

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
