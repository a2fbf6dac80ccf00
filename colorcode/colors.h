#pragma once
// Colours as the window system stores them: 0x00BBGGRR, red in the low byte.
#include <cstdint>

namespace colorcode {

using TColor = std::uint32_t;

constexpr TColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}
constexpr std::uint8_t redOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t greenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = rgb(0x00, 0x00, 0x00);
constexpr TColor clMaroon = rgb(0x80, 0x00, 0x00);
constexpr TColor clRed = rgb(0xFF, 0x00, 0x00);
constexpr TColor clYellow = rgb(0xFF, 0xFF, 0x00);
constexpr TColor clLime = rgb(0x00, 0xFF, 0x00);
constexpr TColor clNavy = rgb(0x00, 0x00, 0x80);
constexpr TColor clPurple = rgb(0x80, 0x00, 0x80);
constexpr TColor clSilver = rgb(0xC0, 0xC0, 0xC0);
constexpr TColor clWhite = rgb(0xFF, 0xFF, 0xFF);
// No named constants for these two; they are plain values.
constexpr TColor clOrangeBand = rgb(0xFF, 0x80, 0x00);
constexpr TColor clGoldBand = rgb(0xE7, 0xC9, 0x35);

static_assert(clGoldBand == 0x0035C9E7 && clOrangeBand == 0x000080FF && clNavy == 0x00800000);

} // namespace colorcode
