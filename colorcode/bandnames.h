#pragma once
// Colour names as people type them: in any case, with or without accents,
// with a hyphen or an underscore for a space ("marron", "MARRÓN", "sin-franja").
#include "colorcode/bands.h"

#include <optional>
#include <string>
#include <string_view>

namespace colorcode {

// Lower case, accents dropped, '-' and '_' as spaces, runs of spaces as one,
// no spaces at the ends. UTF-8 in and out.
std::string foldedName(std::string_view name);

// The position in `table` of the colour called `name`, or nothing.
template <std::size_t N>
std::optional<int> positionOfName(const std::array<BandEntry, N>& table, std::string_view name)
{
    const std::string wanted = foldedName(name);
    for (std::size_t i = 0; i < N; ++i)
        if (foldedName(table[i].text) == wanted)
            return static_cast<int>(i);
    return std::nullopt;
}

// "Amarillo, Azul, ..." — the names of a table, for messages.
template <std::size_t N>
std::string namesOf(const std::array<BandEntry, N>& table)
{
    std::string names;
    for (const BandEntry& entry : table) {
        if (!names.empty())
            names += ", ";
        names += entry.text;
    }
    return names;
}

} // namespace colorcode
