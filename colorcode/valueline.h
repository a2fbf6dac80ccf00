#pragma once
// The texts a value leaves the program in: the value line, the value in its
// natural unit, the range its tolerance allows and its standard series.
#include "colorcode/encoder.h"

#include <string>
#include <string_view>

namespace colorcode {

// Ohms in the unit people read them in, with the window's own number text:
// below 1000 Ω in Ω, below 1 000 000 Ω in KΩ, otherwise MΩ ("4,7 KΩ").
std::string naturalUnitText(double ohms, std::string_view separator);

// The resistance of three bands in ohms, computed as the window computes it.
double ohmsOf(const BandChoice& bands);

// "4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)". A choice without a
// tolerance is a resistor without a fourth band ("Sin franja", 20 %).
std::string valueLine(const BandChoice& bands, std::string_view separator);

// "Amarillo, Violeta, Rojo" and, with a tolerance, ", Dorado".
std::string colourNames(const BandChoice& bands);

// "Entre 4465 Ω y 4935 Ω": the resistance its tolerance allows, in ohms.
std::string toleranceRangeText(const BandChoice& bands, std::string_view separator);

// "Valor normalizado de las series E6, E12 y E24", or the nearest E24 value.
std::string seriesText(const BandChoice& bands, std::string_view separator);

} // namespace colorcode
