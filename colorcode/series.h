#pragma once
// The standard series of preferred values with two significant digits.
#include "colorcode/exactvalue.h"

namespace colorcode {

enum class Series { E6, E12, E24 };

// Whether a value belongs to a series in any decade (zero belongs to none).
bool inSeries(const ExactValue& value, Series series);

// The E24 value nearest to a value of at most two significant digits, by ratio
// (the series are geometric): 4.5 k -> 4.7 k, 9.6 -> 10. A tie goes down;
// zero stays zero.
ExactValue nearestE24(const ExactValue& value);

} // namespace colorcode
