#pragma once
// Small value types shared by the controls: colours, keys, mouse buttons, shift states.
#include <cstdint>
#include <functional>

using TColor = uint32_t; // 0x00BBGGRR; values with the top bit set name system colours

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;

// A system colour resolved to its RGB value.
TColor ColorToRGB(TColor color);

struct TShiftState {
    bool shift = false, alt = false, ctrl = false, left = false, right = false, middle = false;
};
enum class TMouseButton { Left, Right, Middle };
enum class TCloseAction { None, Hide, Free, Minimize };

class TObject;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
