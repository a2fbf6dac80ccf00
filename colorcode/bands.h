#pragma once
// The three band tables of a four-band resistor. Each list is alphabetical by its
// Spanish name, and an entry is always looked up by its position in the list
// (never by its text): that is how the window's drop-down lists address them.
#include "colorcode/colors.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace colorcode {

struct BandEntry {
    std::string_view text;        // UTF-8, as listed
    int value;                    // digit, power of ten or percent, by table
    std::optional<TColor> marker; // empty: the band's marker is hidden
};

// First and second band: value = digit.
inline constexpr std::array<BandEntry, 10> kDigitTable{{
    {"Amarillo", 4, clYellow},
    {"Azul", 6, clNavy},
    {"Blanco", 9, clWhite},
    {"Marrón", 1, clMaroon},
    {"Naranja", 3, clOrangeBand},
    {"Negro", 0, clBlack},
    {"Plateado", 8, clSilver},
    {"Rojo", 2, clRed},
    {"Verde", 5, clLime},
    {"Violeta", 7, clPurple},
}};

// Third band: value = power of ten applied to the two-digit number.
inline constexpr std::array<BandEntry, 9> kMultiplierTable{{
    {"Amarillo", 4, clYellow},
    {"Azul", 6, clNavy},
    {"Dorado", -1, clGoldBand},
    {"Marrón", 1, clMaroon},
    {"Naranja", 3, clOrangeBand},
    {"Negro", 0, clBlack},
    {"Plateado", -2, clSilver},
    {"Rojo", 2, clRed},
    {"Verde", 5, clLime},
}};

// Fourth band: value = tolerance in percent. "Sin franja" is a resistor with
// no fourth band at all, so its marker is hidden.
inline constexpr std::array<BandEntry, 5> kToleranceTable{{
    {"Dorado", 5, clGoldBand},
    {"Marrón", 1, clMaroon},
    {"Plateado", 10, clSilver},
    {"Rojo", 2, clRed},
    {"Sin franja", 20, std::nullopt},
}};

// The entry at a 0-based position, or nothing for a position outside the table
// (including -1, which is how a list says "nothing selected").
template <std::size_t N>
constexpr std::optional<BandEntry> entryAt(const std::array<BandEntry, N>& table, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= N)
        return std::nullopt;
    return table[static_cast<std::size_t>(position)];
}

template <std::size_t N>
std::vector<std::string_view> textsOf(const std::array<BandEntry, N>& table)
{
    std::vector<std::string_view> texts;
    texts.reserve(N);
    for (const BandEntry& entry : table)
        texts.push_back(entry.text);
    return texts;
}

} // namespace colorcode
