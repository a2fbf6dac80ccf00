#pragma once
// From a resistance to the colours of its first three bands, and back.
#include "colorcode/exactvalue.h"

#include <optional>
#include <string>

namespace colorcode {

// A choice of bands as positions in their tables (kDigitTable twice,
// kMultiplierTable, kToleranceTable), the way the window's lists hold them.
struct BandChoice {
    int first = 0;
    int second = 0;
    int multiplier = 0;
    std::optional<int> tolerance; // none: no tolerance was given

    friend bool operator==(const BandChoice&, const BandChoice&) = default;
};

// The exact resistance of the first three bands; positions must be in their tables.
ExactValue valueOf(const BandChoice& bands);

// Why a value cannot be marked with two digit bands and a multiplier.
enum class Unmarkable {
    None,
    ThirdDigit,         // 4k75: three significant digits
    MultiplierTooSmall, // 0.015: would need × 0.001
    AboveRange,         // over 99 MΩ
    BelowRange,         // between 0 and 0.01 Ω
};

struct Encoding {
    std::optional<BandChoice> bands; // the three bands (no tolerance), when it can be marked
    Unmarkable problem = Unmarkable::None;
    std::optional<ExactValue> below; // otherwise the nearest values that can be marked
    std::optional<ExactValue> above;
};

// The colours of a value. Where two encodings exist the one whose first band
// is not black wins (1 kΩ is brown, black, red, not black, brown, orange);
// zero is black, black, black.
Encoding encode(const ExactValue& value);

// Positions in the tables of a digit, a power of ten and a tolerance in percent.
std::optional<int> digitPosition(int digit);
std::optional<int> multiplierPosition(int exponent);
std::optional<int> tolerancePosition(int percent);

} // namespace colorcode
