/*
 * Decodes JPEG data through libjpeg in two passes. LoadFromMemory runs RunLibjpeg header-only to
 * learn the size and keeps the bytes. Decode later runs it again with a buffer for RGB rows and
 * stores the result as a QImage. RunLibjpeg sends libjpeg's fatal errors to OnJpegError, which
 * longjmps back to RunLibjpeg's setjmp with the formatted message. The C++ side turns a failed
 * DecodeResult into EInvalidGraphic.
 */
#include "toolkit/jpeg_image.h"
#include "toolkit/exceptions.h"

#include <QFile>
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {
// libjpeg reports fatal errors by calling error_exit; we jump back into the C-only frame that
// called it and raise the exception only once libjpeg has returned.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->escape, 1);
}

// Warnings and trace messages are dropped rather than printed.
extern "C" void OnJpegMessage(j_common_ptr) {}

struct DecodeResult {
    bool ok = false;
    int width = 0, height = 0, components = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

// Plain C data only in this frame: nothing with a destructor lives across setjmp.
void RunLibjpeg(const unsigned char* data, unsigned long size, bool pixels, unsigned char* out,
                unsigned long outSize, DecodeResult* result) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnJpegError;
    err.pub.output_message = OnJpegMessage;
    err.message[0] = '\0';
    // A nonzero return means OnJpegError jumped here, so the message is copied with a forced
    // terminator and the decompressor is destroyed.
    if (setjmp(err.escape)) {
        std::memcpy(result->message, err.message, sizeof result->message);
        result->message[sizeof result->message - 1] = '\0';
        jpeg_destroy_decompress(&cinfo);
        result->ok = false;
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    result->width = int(cinfo.image_width);
    result->height = int(cinfo.image_height);
    if (pixels) {
        // RGB output gives three components per pixel, matching the width*height*3 buffer Decode
        // passes. For example, a 4×2 picture has stride 12 and a 24-byte buffer.
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        result->components = cinfo.output_components;
        unsigned long stride = cinfo.output_width * unsigned(cinfo.output_components);
        while (cinfo.output_scanline < cinfo.output_height) {
            unsigned long offset = cinfo.output_scanline * stride;
            // Each row's end is checked against outSize, so a buffer smaller than the decoded size
            // is never written past.
            if (offset + stride > outSize)
                break;
            JSAMPROW row = out + offset;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    result->ok = true;
}
} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromMemory(const std::string& bytes) {
    // The old picture is cleared first, so a failed load leaves the object empty rather than
    // holding the previous picture.
    bytes_.clear();
    image_.reset();
    width_ = height_ = 0;
    DecodeResult r;
    RunLibjpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false, nullptr,
               0, &r);
    if (!r.ok)
        throw EInvalidGraphic(std::string("JPEG error: ") + r.message);
    bytes_ = bytes;
    width_ = r.width;
    height_ = r.height;
}

void TJPEGImage::LoadFromResource(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        throw EInvalidGraphic("JPEG error: picture not found: " + path);
    QByteArray b = f.readAll();
    LoadFromMemory(std::string(b.constData(), size_t(b.size())));
}

void TJPEGImage::Decode() {
    // Decoding happens at most once, and with no bytes loaded there is nothing to decode, so
    // image_ stays null.
    if (image_ || bytes_.empty())
        return;
    std::string pixels(size_t(width_) * size_t(height_) * 3, '\0');
    DecodeResult r;
    RunLibjpeg(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size(), true,
               reinterpret_cast<unsigned char*>(pixels.data()), pixels.size(), &r);
    if (!r.ok)
        throw EInvalidGraphic(std::string("JPEG error: ") + r.message);
    QImage img(width_, height_, QImage::Format_RGB888);
    // Copies row by row because a QImage scanline may be padded beyond width*3 bytes.
    for (int y = 0; y < height_; ++y)
        std::memcpy(img.scanLine(y), pixels.data() + size_t(y) * size_t(width_) * 3,
                    size_t(width_) * 3);
    image_ = std::make_unique<QImage>(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

const QImage* TJPEGImage::Decoded() const {
    return image_.get();
}
