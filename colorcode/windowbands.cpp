#include "colorcode/windowbands.h"

namespace colorcode {

namespace {

std::optional<int> windowTolerance(Colour colour)
{
    const std::optional<int> hundredths = entryOf(colour).tolerance;
    if (!hundredths || *hundredths % 100 != 0)
        return std::nullopt;
    return tolerancePosition(*hundredths / 100);
}

std::optional<int> windowDigit(Colour colour)
{
    const std::optional<int> digit = entryOf(colour).digit;
    return digit ? digitPosition(*digit) : std::nullopt;
}

} // namespace

std::optional<BandChoice> windowBandsOf(const std::vector<Colour>& colours)
{
    if (colours.size() != 3 && colours.size() != 4)
        return std::nullopt;
    const std::optional<int> first = windowDigit(colours[0]);
    const std::optional<int> second = windowDigit(colours[1]);
    const std::optional<int> exponent = entryOf(colours[2]).exponent;
    const std::optional<int> multiplier = exponent ? multiplierPosition(*exponent) : std::nullopt;
    const std::optional<int> tolerance = windowTolerance(colours.size() == 4 ? colours[3] : Colour::SinFranja);
    if (!first || !second || !multiplier || !tolerance)
        return std::nullopt;
    return BandChoice{*first, *second, *multiplier, *tolerance};
}

} // namespace colorcode
