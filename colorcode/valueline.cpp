#include "colorcode/valueline.h"

#include "colorcode/bands.h"
#include "colorcode/series.h"
#include "colorcode/valuetext.h"

namespace colorcode {
namespace {

// No tolerance given is a resistor without a fourth band.
int tolerancePositionOf(const BandChoice& bands)
{
    return bands.tolerance.value_or(*tolerancePosition(20));
}

const BandEntry& toleranceEntry(const BandChoice& bands)
{
    return kToleranceTable.at(std::size_t(tolerancePositionOf(bands)));
}

std::string ohmsText(const ExactValue& value, std::string_view separator)
{
    return generalText(value.toDouble(), separator) + " Ω";
}

} // namespace

std::string naturalUnitText(double ohms, std::string_view separator)
{
    if (ohms < 1000.0)
        return generalText(ohms, separator) + " Ω";
    if (ohms < 1000000.0)
        return generalText(ohms * 0.001, separator) + " KΩ";
    if (ohms < 1000000000.0)
        return generalText(ohms * 0.000001, separator) + " MΩ";
    return generalText(ohms * 0.000000001, separator) + " GΩ";
}

double ohmsOf(const BandChoice& bands)
{
    return resistanceOhms(static_cast<std::int8_t>(kDigitTable.at(std::size_t(bands.first)).value),
                          static_cast<std::int8_t>(kDigitTable.at(std::size_t(bands.second)).value),
                          static_cast<std::int8_t>(kMultiplierTable.at(std::size_t(bands.multiplier)).value));
}

std::string colourNames(const BandChoice& bands)
{
    std::string names;
    names += kDigitTable.at(std::size_t(bands.first)).text;
    names += ", ";
    names += kDigitTable.at(std::size_t(bands.second)).text;
    names += ", ";
    names += kMultiplierTable.at(std::size_t(bands.multiplier)).text;
    if (bands.tolerance) {
        names += ", ";
        names += toleranceEntry(bands).text;
    }
    return names;
}

std::string valueLine(const BandChoice& bands, std::string_view separator)
{
    BandChoice withTolerance = bands;
    withTolerance.tolerance = tolerancePositionOf(bands);
    return naturalUnitText(ohmsOf(bands), separator) + " ±" + std::to_string(toleranceEntry(bands).value) + " % ("
        + colourNames(withTolerance) + ")";
}

std::string toleranceRangeText(const BandChoice& bands, std::string_view separator)
{
    // n × 10^m × (100 ± t) / 100, kept exact until it is written.
    const ExactValue value = valueOf(bands);
    const long long digits = value.isZero() ? 0 : std::stoll(value.digits);
    const int percent = toleranceEntry(bands).value;
    const ExactValue low = ExactValue::ofInteger(digits * (100 - percent), value.exponent - 2);
    const ExactValue high = ExactValue::ofInteger(digits * (100 + percent), value.exponent - 2);
    return "Entre " + ohmsText(low, separator) + " y " + ohmsText(high, separator);
}

std::string seriesText(const BandChoice& bands, std::string_view separator)
{
    const ExactValue value = valueOf(bands);
    if (value.isZero())
        return "Un puente de 0 Ω: fuera de las series normalizadas";
    if (inSeries(value, Series::E6))
        return "Valor normalizado de las series E6, E12 y E24";
    if (inSeries(value, Series::E12))
        return "Valor normalizado de las series E12 y E24";
    if (inSeries(value, Series::E24))
        return "Valor normalizado de la serie E24";
    return "Fuera de las series E6, E12 y E24; el valor más cercano de la E24 es "
        + naturalUnitText(nearestE24(value).toDouble(), separator);
}

double ohmsOf(const Reading& reading)
{
    return markedOhms(reading.digits, reading.exponent);
}

std::string readingLine(const Reading& reading, std::string_view separator)
{
    std::string line = naturalUnitText(ohmsOf(reading), separator);
    if (reading.bandCount() > 1) {
        line += " ±";
        line += toleranceText(reading.tolerance, separator);
        line += " %";
    }
    if (reading.coefficient) {
        line += ' ';
        line += std::to_string(*reading.coefficient);
        line += " ppm/K";
    }
    line += " (";
    line += colourList(reading.colours);
    line += ')';
    return line;
}

std::pair<ExactValue, ExactValue> toleranceRange(const ExactValue& value, int tolerance)
{
    // n × 10^m × (10000 ± t) / 10000, t in hundredths of a percent.
    const long long digits = value.isZero() ? 0 : std::stoll(value.digits);
    return {ExactValue::ofInteger(digits * (10000 - tolerance), value.exponent - 4),
            ExactValue::ofInteger(digits * (10000 + tolerance), value.exponent - 4)};
}

std::string rangeText(const Reading& reading, std::string_view separator)
{
    const auto [low, high] = toleranceRange(reading.value, reading.tolerance);
    return "Entre " + naturalUnitText(low.toDouble(), separator) + " y " + naturalUnitText(high.toDouble(), separator);
}

std::string impliedSeriesText(const Reading& reading, std::string_view separator)
{
    if (reading.value.isZero())
        return "Un puente de 0 Ω: fuera de las series normalizadas";
    const std::string name(seriesName(reading.impliedSeries));
    if (reading.inImpliedSeries)
        return "Valor de la serie " + name + ", la que indica su tolerancia";
    return "Fuera de la serie " + name + ", la que indica su tolerancia; el valor más cercano es "
        + naturalUnitText(nearestInSeries(reading.value, reading.impliedSeries).toDouble(), separator);
}

} // namespace colorcode
