#pragma once
// A Windows bitmap of one colour with a mark in its top-left pixel, for picture tests.
#include <cstdint>
#include <string>

inline std::string SolidBmp(int width, int height, uint32_t rgb, uint32_t markRgb) {
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t pixels = uint32_t(stride * height), size = 54 + pixels;
    std::string b(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    b[26] = 1;
    b[28] = 24;
    put32(34, pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up: the last row in the file is the top one.
            uint32_t c = (x == 0 && y == height - 1) ? markRgb : rgb;
            size_t at = 54 + size_t(y * stride + x * 3);
            b[at] = char(c & 0xFF);             // blue
            b[at + 1] = char((c >> 8) & 0xFF);  // green
            b[at + 2] = char((c >> 16) & 0xFF); // red
        }
    return b;
}
