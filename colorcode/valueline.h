#pragma once
// The texts a value leaves the program in: the value line, the value in its
// natural unit, the range its tolerance allows and its standard series.
#include "colorcode/encoder.h"
#include "colorcode/layouts.h"

#include <span>
#include <utility>

#include <string>
#include <string_view>

namespace colorcode {

// Ohms in the unit people read them in, with the window's own number text:
// below 1000 Ω in Ω, below 1 000 000 Ω in KΩ, below 10⁹ Ω in MΩ, otherwise
// GΩ ("4,7 KΩ").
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

// The whole code's texts for a reading of any band count.
//
// "4,75 KΩ ±1 % (Amarillo, Violeta, Verde, Marrón, Marrón)", with six bands
// "10 KΩ ±1 % 100 ppm/K (Marrón, Negro, Negro, Rojo, Marrón, Marrón)", and
// "0 Ω (Negro)" for the zero-ohm link.
std::string readingLine(const Reading& reading, std::string_view separator);
double ohmsOf(const Reading& reading);

// The least and the most a tolerance allows, exactly.
std::pair<ExactValue, ExactValue> toleranceRange(const ExactValue& value, int tolerance);
// "Entre 4465 Ω y 4935 Ω".
std::string rangeText(const Reading& reading, std::string_view separator);
// "Valor de la serie E96" or "Fuera de la serie E96; el valor más cercano es 4,75 KΩ".
std::string impliedSeriesText(const Reading& reading, std::string_view separator);

} // namespace colorcode
