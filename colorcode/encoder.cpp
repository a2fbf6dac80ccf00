#include "colorcode/encoder.h"

#include "colorcode/bands.h"

#include <algorithm>
#include <vector>

namespace colorcode {
namespace {

template <std::size_t N>
std::optional<int> positionOfValue(const std::array<BandEntry, N>& table, int value)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const BandEntry& e) { return e.value == value; });
    if (found == table.end())
        return std::nullopt;
    return static_cast<int>(found - table.begin());
}

constexpr int kSmallestExponent = -2; // silver
constexpr int kLargestExponent = 6;   // blue

// Every value two digit bands and a multiplier can mark, ascending, once each.
const std::vector<ExactValue>& markableValues()
{
    static const std::vector<ExactValue> values = [] {
        std::vector<ExactValue> all;
        for (int n = 0; n <= 99; ++n)
            for (const BandEntry& multiplier : kMultiplierTable)
                all.push_back(ExactValue::ofInteger(n, multiplier.value));
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return values;
}

// The two-digit number and the exponent to mark, or nothing.
std::optional<std::pair<int, int>> twoDigitsAndExponent(const ExactValue& value)
{
    if (value.isZero())
        return std::pair{0, 0};
    if (value.significantDigits() > 2)
        return std::nullopt;
    int number = std::stoi(value.digits);
    int exponent = value.exponent;
    if (number < 10 && exponent - 1 >= kSmallestExponent) { // a black first band only when nothing else fits
        number *= 10;
        --exponent;
    }
    if (exponent < kSmallestExponent || exponent > kLargestExponent)
        return std::nullopt;
    return std::pair{number, exponent};
}

Unmarkable problemOf(const ExactValue& value)
{
    const auto& markable = markableValues();
    if (value > markable.back())
        return Unmarkable::AboveRange;
    if (value < markable[1]) // the smallest after zero
        return Unmarkable::BelowRange;
    if (value.significantDigits() > 2)
        return Unmarkable::ThirdDigit;
    return Unmarkable::MultiplierTooSmall;
}

} // namespace

ExactValue valueOf(const BandChoice& bands)
{
    const int number = 10 * kDigitTable.at(std::size_t(bands.first)).value + kDigitTable.at(std::size_t(bands.second)).value;
    return ExactValue::ofInteger(number, kMultiplierTable.at(std::size_t(bands.multiplier)).value);
}

Encoding encode(const ExactValue& value)
{
    Encoding encoding;
    if (const auto marked = twoDigitsAndExponent(value)) {
        const auto [number, exponent] = *marked;
        encoding.bands = BandChoice{*digitPosition(number / 10), *digitPosition(number % 10),
                                    *multiplierPosition(exponent), std::nullopt};
        return encoding;
    }
    encoding.problem = problemOf(value);
    const auto& markable = markableValues();
    const auto above = std::upper_bound(markable.begin(), markable.end(), value);
    if (above != markable.begin())
        encoding.below = *std::prev(above);
    if (above != markable.end())
        encoding.above = *above;
    return encoding;
}

std::optional<int> digitPosition(int digit)
{
    return positionOfValue(kDigitTable, digit);
}

std::optional<int> multiplierPosition(int exponent)
{
    return positionOfValue(kMultiplierTable, exponent);
}

std::optional<int> tolerancePosition(int percent)
{
    return positionOfValue(kToleranceTable, percent);
}

} // namespace colorcode
