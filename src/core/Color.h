#pragma once

#include <QtGlobal>

namespace kt350 {

// A colour value: red in the lowest byte, then green, then blue. A value whose top byte is
// 0xFF names a system colour whose index stands in the lowest byte.
using TColor = quint32;

constexpr TColor Rgb(int r, int g, int b)
{
    return static_cast<TColor>(r & 0xFF) | (static_cast<TColor>(g & 0xFF) << 8) | (static_cast<TColor>(b & 0xFF) << 16);
}
constexpr TColor SystemColor(int index) { return 0xFF000000u | static_cast<TColor>(index & 0xFF); }
constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

namespace colors {
constexpr TColor Black = Rgb(0, 0, 0);
constexpr TColor White = Rgb(255, 255, 255);
constexpr TColor Red = Rgb(255, 0, 0);
constexpr TColor Lime = Rgb(0, 255, 0);
constexpr TColor Blue = Rgb(0, 0, 255);
constexpr TColor Navy = Rgb(0, 0, 128);
constexpr TColor Yellow = Rgb(255, 255, 0);
constexpr TColor Fuchsia = Rgb(255, 0, 255);
constexpr TColor Silver = Rgb(192, 192, 192);
constexpr TColor Green = Rgb(0, 128, 0);
constexpr TColor Maroon = Rgb(128, 0, 0);
constexpr TColor Gray = Rgb(128, 128, 128);
constexpr TColor SkyBlue = Rgb(166, 202, 240);
constexpr TColor MoneyGreen = Rgb(192, 220, 192);
constexpr TColor Window = SystemColor(5);   // window background
constexpr TColor BtnFace = SystemColor(15); // button face
constexpr TColor WindowText = SystemColor(8);
} // namespace colors

} // namespace kt350
