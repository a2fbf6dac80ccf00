#include "colorcode/series.h"

#include <algorithm>
#include <array>
#include <span>

namespace colorcode {
namespace {

constexpr std::array<int, 6> kE6{10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

std::span<const int> membersOf(Series series)
{
    switch (series) {
    case Series::E6: return kE6;
    case Series::E12: return kE12;
    case Series::E24: break;
    }
    return kE24;
}

// The first two significant digits as a number from 10 to 99 (4.7 k -> 47, 1 -> 10).
int mantissaOf(const ExactValue& value)
{
    const int first = value.digits[0] - '0';
    const int second = value.significantDigits() > 1 ? value.digits[1] - '0' : 0;
    return 10 * first + second;
}

} // namespace

bool inSeries(const ExactValue& value, Series series)
{
    if (value.isZero() || value.significantDigits() > 2)
        return false;
    const auto members = membersOf(series);
    return std::find(members.begin(), members.end(), mantissaOf(value)) != members.end();
}

ExactValue nearestE24(const ExactValue& value)
{
    if (value.isZero())
        return value;
    const int mantissa = mantissaOf(value);
    const int decade = value.leadingPower() - 1; // the mantissa's own power of ten
    const auto above = std::lower_bound(kE24.begin(), kE24.end(), mantissa);
    const int upper = above == kE24.end() ? 100 : *above;
    if (upper == mantissa)
        return ExactValue::ofInteger(mantissa, decade);
    const int lower = *std::prev(above);
    // m/lower against upper/m, in whole numbers: m² against lower × upper.
    const int nearest = mantissa * mantissa <= lower * upper ? lower : upper;
    return ExactValue::ofInteger(nearest, decade);
}

} // namespace colorcode
