/*
 * Keeps pictures cut to the list's width and height. Add checks the source size and copies the
 * top-left corner as ARGB32. It makes each pixel fully transparent where the mask pixel is white,
 * then returns the new index. Image hands a stored picture back by index, and at raises
 * std::out_of_range for a bad one.
 */
#include "toolkit/image_list.h"
#include "toolkit/bitmap.h"
#include "toolkit/exceptions.h"

#include <QImage>

TImageList::TImageList(int width, int height) : width_(width), height_(height) {}
TImageList::~TImageList() = default;

void TImageList::Clear() {
    images_.clear();
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
    if (image.Width() < width_ || image.Height() < height_)
        throw EInvalidOperation("Invalid image size");
    QImage img = image.Image().copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
    if (mask) {
        // A colour picture used as its own mask: its white pixels come out transparent.
        QImage m = mask->Image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (x < m.width() && y < m.height() && (m.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    img.setPixel(x, y, 0);
    }
    images_.push_back(std::make_unique<QImage>(img));
    return int(images_.size()) - 1;
}

const QImage& TImageList::Image(int index) const {
    return *images_.at(size_t(index));
}
