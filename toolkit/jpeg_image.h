#pragma once
// A JPEG picture decoded through libjpeg: the header is read when the picture is loaded, the
// pixels when it is first drawn.
#include <memory>
#include <string>

class QImage;
class TestAccess;
namespace toolkit_qt {
class QtAccess;
}

class TJPEGImage {
public:
    TJPEGImage();
    ~TJPEGImage();
    // Reads the header; a picture that is no JPEG raises EInvalidGraphic with libjpeg's text.
    void LoadFromMemory(const std::string& bytes);
    void LoadFromResource(const std::string& path);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return bytes_.empty(); }
    // Decodes the pixels; raises EInvalidGraphic when the data is corrupt.
    void Decode();

private:
    const QImage* Decoded() const; // null until decoded
    friend class TestAccess;
    friend class toolkit_qt::QtAccess;
    std::string bytes_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<QImage> image_;
};
