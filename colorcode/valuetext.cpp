#include "colorcode/valuetext.h"

#include <charconv>
#include <cmath>
#include <string>

namespace colorcode {
namespace {

constexpr int kPrecision = 9;

// The value as significant digits d1..dk (no trailing zeros) and the exponent E
// of 0.d1..dk × 10^E, rounded half-up to kPrecision digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal roundedDecimal(double magnitude)
{
    // 17 significant digits identify a double exactly; round those half-up.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, 16);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');

    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    int power = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), power);
    d.exponent = power + 1;

    const bool roundUp = d.digits[kPrecision] >= '5';
    d.digits.resize(kPrecision);
    if (roundUp) {
        int i = kPrecision - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.assign(1, '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

std::string scientificForm(const Decimal& d, std::string_view separator)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += separator;
        text += d.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
}

std::string fixedForm(const Decimal& d, std::string_view separator)
{
    if (d.exponent <= 0) {
        std::string text = "0";
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        return text + d.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(d.exponent);
    std::string text = d.digits.substr(0, integerDigits);
    text.resize(integerDigits, '0');
    if (d.digits.size() > integerDigits) {
        text += separator;
        text += d.digits.substr(integerDigits);
    }
    return text;
}

double powerOfTen(int exponent)
{
    double factor = 1.0;
    for (int i = 0; i < std::abs(exponent); ++i)
        factor *= 10.0;
    return exponent < 0 ? 1.0 / factor : factor;
}

} // namespace

double resistanceOhms(std::int8_t franja1, std::int8_t franja2, std::int8_t multiplicador)
{
    const int twoDigits = 10 * int{franja1} + int{franja2};
    return powerOfTen(int{multiplicador}) * twoDigits;
}

double markedOhms(long long digits, int exponent)
{
    return powerOfTen(exponent) * static_cast<double>(digits);
}

std::string generalText(double value, std::string_view separator)
{
    if (value == 0.0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const Decimal d = roundedDecimal(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    if (d.exponent > 9 || d.exponent < -3)
        return sign + scientificForm(d, separator);
    return sign + fixedForm(d, separator);
}

ValueTexts valueTexts(std::int8_t franja1, std::int8_t franja2, std::int8_t multiplicador,
                      std::int32_t tolerancia, std::string_view separator)
{
    const double ohms = resistanceOhms(franja1, franja2, multiplicador);
    return {
        generalText(ohms, separator),
        generalText(ohms * 0.001, separator),
        generalText(ohms * 0.000001, separator),
        std::to_string(tolerancia),
    };
}

} // namespace colorcode
