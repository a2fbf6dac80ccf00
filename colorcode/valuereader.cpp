#include "colorcode/valuereader.h"

#include "colorcode/bandnames.h"
#include "colorcode/bands.h"
#include "colorcode/layouts.h"
#include "colorcode/marking.h"
#include "colorcode/wholecode.h"
#include "colorcode/valueline.h"
#include "colorcode/valuetext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace colorcode {
namespace {

const std::string kExamples = "uno como 4k7, 470 o 2M2";

// The text the user wrote, without the spaces around it, in «».
std::string quoted(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return "«»";
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return "«" + std::string(text.substr(first, last - first + 1)) + "»";
}

// Well-formed UTF-8 with no control characters other than tab and line ends.
bool isCleanUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            return false; // a continuation byte or an impossible lead
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        const bool control = (code < 0x20 && code != '\t' && code != '\n' && code != '\r')
            || (code >= 0x7F && code <= 0x9F);
        if (overlong || surrogate || code > 0x10FFFF || control)
            return false;
        i += length;
    }
    return true;
}

// Steps through the text. Every `take` either consumes what it names or
// leaves the position where it was.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    std::string_view rest() const { return m_text.substr(m_pos); }

    void skipSpaces()
    {
        static constexpr std::array<std::string_view, 7> kSpaces{" ", "\t", "\r", "\n",
                                                                 "\u00A0", "\u2009", "\u202F"};
        for (bool more = true; more;) {
            more = false;
            for (std::string_view space : kSpaces)
                more = more || take(space);
        }
    }

    bool take(std::string_view word)
    {
        if (word.empty() || !rest().starts_with(word))
            return false;
        m_pos += word.size();
        return true;
    }

    // `word` in lower-case ASCII, matched in any case.
    bool takeAnyCase(std::string_view word)
    {
        if (rest().size() < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = m_text[m_pos + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i])
                return false;
        }
        m_pos += word.size();
        return true;
    }

    std::string digits()
    {
        std::string run;
        while (!atEnd() && isDigit(m_text[m_pos]))
            run += m_text[m_pos++];
        return run;
    }

    bool peekDigit(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && isDigit(m_text[m_pos + ahead]);
    }
    char peek(std::size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }
    void advance(std::size_t count = 1) { m_pos += count; }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The power of ten of a prefix letter, if `letter` is one. L is milli where
// m would be read as M, as parts lists write milliohms (6L8).
std::optional<int> prefixPower(char letter)
{
    switch (letter) {
    case 'k': case 'K': return 3;
    case 'M': return 6;
    case 'G': return 9;
    case 'T': return 12;
    case 'm': case 'L': return -3;
    case 'R': case 'r': return 0;
    default: return std::nullopt;
    }
}

// Decimal digits to a number, saturating far beyond any power of ten that matters.
int saturatedNumber(const std::string& digits)
{
    constexpr int kCeiling = 1000000;
    int number = 0;
    for (const char c : digits)
        number = std::min(kCeiling, number * 10 + (c - '0'));
    return number;
}

// "ohm", "ohmios": the unit as a word, longest spelling first.
bool takeUnitWord(Cursor& in)
{
    for (std::string_view unit : {"ohmios", "ohmio", "ohms", "ohm"})
        if (in.takeAnyCase(unit))
            return true;
    return false;
}

// "kiloohmios", "kilohms", "megaohmio", "megohm": a prefix and the unit in
// one word, as a shop's listing writes them. The power of ten of the prefix.
std::optional<int> takeUnitWordWithPrefix(Cursor& in)
{
    struct Stem {
        std::string_view letters;
        int power;
    };
    static constexpr std::array<Stem, 9> kStems{{
        {"kilo", 3}, {"kil", 3}, {"mega", 6}, {"meg", 6}, {"giga", 9}, {"gig", 9}, {"milli", -3}, {"mili", -3}, {"mil", -3},
    }};
    for (const Stem& stem : kStems) {
        Cursor attempt = in;
        if (attempt.takeAnyCase(stem.letters) && takeUnitWord(attempt)) {
            in = attempt;
            return stem.power;
        }
    }
    return std::nullopt;
}

// The number, its prefix and its unit. Empty when the text has no number here.
// `prefixed` tells whether a prefix letter (R among them) was written.
std::optional<ExactValue> takeMagnitude(Cursor& in, std::string_view separator, bool& prefixed)
{
    const std::string whole = in.digits();
    std::string fraction;
    int power = 0;
    bool prefixAsPoint = false;
    if (in.take(separator) || in.take(".")) {
        fraction = in.digits();
    } else if (const auto prefix = prefixPower(in.peek()); prefix && in.peekDigit(1)
               && (!whole.empty() || in.peek() == 'R' || in.peek() == 'r')) {
        in.advance(); // 4k7, 2M2, R47: the prefix stands where the point would
        fraction = in.digits();
        power = *prefix;
        prefixAsPoint = true;
    }
    prefixed = prefixAsPoint;
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    if ((in.peek() == 'e' || in.peek() == 'E')
        && (in.peekDigit(1) || ((in.peek(1) == '-' || in.peek(1) == '+') && in.peekDigit(2)))) {
        in.advance();
        const bool negative = in.peek() == '-';
        if (!in.peekDigit())
            in.advance();
        const int exponent = saturatedNumber(in.digits());
        power += negative ? -exponent : exponent;
    }
    in.skipSpaces();
    if (const auto prefix = prefixAsPoint ? std::nullopt : takeUnitWordWithPrefix(in)) {
        power += *prefix;
        prefixed = true;
    } else {
        if (!prefixAsPoint)
            if (const auto letter = prefixPower(in.peek())) {
                in.advance();
                power += *letter;
                prefixed = true;
                in.skipSpaces();
            }
        if (!takeUnitWord(in) && !in.take("\u03A9")) // "Ω" as the Greek letter or the ohm sign
            in.take("\u2126");
    }
    return ExactValue::normalized(whole + fraction, power - static_cast<int>(fraction.size()));
}

std::string noSuchTolerance(std::string_view written, std::string_view separator)
{
    return "No hay franja de tolerancia del " + std::string(written) + " %; las tolerancias son "
        + tolerancesText(separator) + ".";
}

// "0,25" or "0.25" or "1.0" as hundredths of a percent, from digits already
// split at the point; nothing for a figure finer than a hundredth.
std::optional<int> hundredthsOf(const std::string& whole, std::string fraction)
{
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.size() > 2)
        return std::nullopt;
    fraction.resize(2, '0');
    return saturatedNumber(whole) * 100 + saturatedNumber(fraction);
}

// "±5 %", "+/-0,5%", "5%"; `percentRequired` for a tolerance that follows a
// value. Gives hundredths of a percent, nothing when there is no tolerance
// here, and an error for a figure no band has, repeating it as written.
std::optional<Outcome<int>> takeTolerance(Cursor& in, bool percentRequired, std::string_view separator)
{
    Cursor start = in;
    const bool signed_ = in.take("±") || in.take("+/-") || in.take("+-");
    in.skipSpaces();
    const std::string_view numberStart = in.rest();
    const std::string whole = in.digits();
    std::string fraction;
    if (!whole.empty() && (in.take(separator) || in.take(".") || in.take(",")))
        fraction = in.digits();
    const std::string_view written = numberStart.substr(0, numberStart.size() - in.rest().size());
    in.skipSpaces();
    const bool percent = in.take("%");
    if (whole.empty() || (percentRequired && !percent)) {
        if (!signed_)
            in = start;
        return signed_ ? std::optional(failure<int>("Falta la tolerancia tras «±»: escriba, por ejemplo, ±5 %."))
                       : std::nullopt;
    }
    const auto hundredths = hundredthsOf(whole, fraction);
    if (hundredths && toleranceColour(*hundredths))
        return Outcome<int>{hundredths, {}};
    return failure<int>(noSuchTolerance(written, separator));
}

// "100 ppm/K", "15ppm": a temperature coefficient after the tolerance.
std::optional<int> takeCoefficient(Cursor& in)
{
    Cursor start = in;
    const std::string digits = in.digits();
    in.skipSpaces();
    if (digits.empty() || !in.takeAnyCase("ppm")) {
        in = start;
        return std::nullopt;
    }
    if (!in.take("/K") && !in.take("/°C"))
        in.take("/ºC");
    return saturatedNumber(digits);
}

// "1/4W", "0.25 W", "2W": the power a parts list or a shop's listing gives
// with the value. The colours do not mark it, so it is read past.
bool takePowerRating(Cursor& in, std::string_view separator)
{
    const Cursor start = in;
    if (in.digits().empty())
        return false;
    if (in.take("/") || in.take(separator) || in.take("."))
        if (in.digits().empty()) {
            in = start;
            return false;
        }
    in.skipSpaces();
    static constexpr std::array<std::string_view, 5> kUnits{"watts", "watt", "vatios", "vatio", "w"}; // longest first
    const bool unit = std::ranges::any_of(kUnits, [&](std::string_view word) { return in.takeAnyCase(word); });
    const char next = in.peek();
    if (!unit || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) { // "5 Wolf", not a rating
        in = start;
        return false;
    }
    return true;
}

// The letter printed after a value for its tolerance, on parts too large
// for bands and in parts lists: "4K7J", "47KK" (the first K the prefix),
// "100RJ". In hundredths of a percent; N's ±30 % has no band, and is read so
// that the user is told that rather than that the text is no value.
struct ToleranceLetter {
    char letter;
    int tolerance;
};
constexpr std::array<ToleranceLetter, 12> kToleranceLetters{{
    {'L', 1}, {'P', 2}, {'W', 5}, {'B', 10}, {'C', 25}, {'D', 50},
    {'F', 100}, {'G', 200}, {'J', 500}, {'K', 1000}, {'M', 2000}, {'N', 3000},
}};

// A tolerance letter, any case, that ends its word.
std::optional<int> takeToleranceLetter(Cursor& in)
{
    char letter = in.peek();
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    const auto found = std::find_if(kToleranceLetters.begin(), kToleranceLetters.end(),
                                    [letter](const ToleranceLetter& entry) { return entry.letter == letter; });
    if (found == kToleranceLetters.end())
        return std::nullopt;
    Cursor after = in;
    after.advance();
    const std::size_t left = after.rest().size();
    after.skipSpaces();
    if (!after.atEnd() && after.peek() != '(' && after.rest().size() == left)
        return std::nullopt;
    in.advance();
    return found->tolerance;
}

// The colours of a value line, "(Amarillo, Violeta, Rojo, Dorado)", read as
// the whole code reads them, or as the four lists of the main window do (where
// digit 8 is named "Plateado").
std::optional<Reading> coloursInParentheses(std::string_view list)
{
    std::vector<Colour> colours;
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        names.push_back(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    for (const std::string_view name : names)
        if (const auto colour = colourNamed(name))
            colours.push_back(*colour);
    if (colours.size() == names.size())
        if (auto reading = decode(colours))
            return reading.value;
    if (names.size() != 3 && names.size() != 4)
        return std::nullopt;
    const auto first = positionOfName(kDigitTable, names[0]);
    const auto second = positionOfName(kDigitTable, names[1]);
    const auto multiplier = positionOfName(kMultiplierTable, names[2]);
    const auto tolerance = names.size() == 4 ? positionOfName(kToleranceTable, names[3]) : std::nullopt;
    if (!first || !second || !multiplier || (names.size() == 4 && !tolerance))
        return std::nullopt;
    Reading reading;
    reading.value = valueOf(BandChoice{*first, *second, *multiplier, tolerance});
    reading.tolerance = 100 * kToleranceTable.at(std::size_t(tolerance.value_or(*tolerancePosition(20)))).value;
    return reading;
}

bool sameTolerance(int written, int banded)
{
    return written == banded || toleranceColour(written) == toleranceColour(banded);
}

std::string nearestValuesText(const Encoding& encoding, std::string_view separator)
{
    auto text = [&](const ExactValue& value) { return naturalUnitText(ohmsOf(*encode(value).bands), separator); };
    if (encoding.below && encoding.above)
        return "los valores más cercanos que se pueden marcar son " + text(*encoding.below) + " y "
            + text(*encoding.above);
    return "el valor más cercano que se puede marcar es " + text(encoding.below ? *encoding.below : *encoding.above);
}

std::string whyUnmarkable(std::string_view text, const Encoding& encoding, std::string_view separator)
{
    const std::string value = quoted(text);
    switch (encoding.problem) {
    case Unmarkable::ThirdDigit:
        return value + " necesita una tercera cifra significativa, que cuatro franjas no pueden marcar";
    case Unmarkable::MultiplierTooSmall:
        return value + " necesitaría un multiplicador de " + generalText(0.001, separator)
            + ", y el menor de la lista es el plateado, " + generalText(0.01, separator);
    case Unmarkable::AboveRange:
        return value + " supera los 99 MΩ, el mayor valor que marcan las listas de esta ventana";
    case Unmarkable::BelowRange:
    case Unmarkable::None:
        break;
    }
    return value + " es menor que " + generalText(0.01, separator)
        + " Ω, el menor valor distinto de cero que marcan las listas de esta ventana";
}

// "; se marca con cinco franjas: Amarillo, Violeta, Verde, Marrón y la de
// su tolerancia": what the whole code marks a value with, when it can.
std::string whatWouldMark(const ValueReading& read, std::string_view text, std::string_view separator)
{
    const auto marking = mark({read.value, read.tolerance, read.coefficient, std::nullopt}, text, separator);
    if (!marking)
        return {};
    std::string names;
    for (std::size_t i = 0; i < marking.value->colours.size(); ++i)
        names += std::string(i == 0 ? "" : ", ") + std::string(entryOf(marking.value->colours[i]).name);
    const bool toleranceMissing = !read.tolerance && marking.value->bandCount >= 4;
    return "; se marca con " + std::string(countWord(marking.value->bandCount)) + " franjas: " + names
        + (toleranceMissing ? " y la de su tolerancia" : "");
}

Outcome<ValueReading> readValueAsWritten(std::string_view text, std::string_view separator)
{
    if (text.size() > kLongestValueText)
        return failure<ValueReading>("El texto es demasiado largo para ser un valor de resistencia.");
    if (!isCleanUtf8(text))
        return failure<ValueReading>("El texto tiene caracteres que no pueden formar parte de un valor.");
    Cursor in(text);
    in.skipSpaces();
    if (in.atEnd())
        return failure<ValueReading>("No hay ningún valor: escriba " + kExamples + ".");
    const std::string notAValue = quoted(text) + " no es un valor de resistencia: escriba " + kExamples + ".";

    bool prefixed = false;
    const auto value = takeMagnitude(in, separator, prefixed);
    if (!value)
        return failure<ValueReading>(notAValue);
    ValueReading reading{*value, std::nullopt, std::nullopt};
    in.skipSpaces();
    // Only after a value written with its letters, "4K7J" and "100RJ" but
    // not "01C", a chip's code.
    reading.tolerance = prefixed ? takeToleranceLetter(in) : std::nullopt;
    if (reading.tolerance && !toleranceColour(*reading.tolerance))
        return failure<ValueReading>(noSuchTolerance(toleranceText(*reading.tolerance, separator), separator));
    // The power, once, after any part: "4K7 1/4W 5%" as well as "4K7 5% 1/4W".
    bool rated = false;
    const auto powerMayFollow = [&] {
        in.skipSpaces();
        rated = rated || takePowerRating(in, separator);
        in.skipSpaces();
    };
    powerMayFollow();
    if (!reading.tolerance)
        if (auto tolerance = takeTolerance(in, true, separator)) {
            if (!*tolerance)
                return failure<ValueReading>(tolerance->error);
            reading.tolerance = tolerance->value;
        }
    powerMayFollow();
    if (reading.tolerance)
        reading.coefficient = takeCoefficient(in);
    else if (takeCoefficient(in))
        return failure<ValueReading>(std::string(kToleranceBeforeCoefficient));
    powerMayFollow();
    if (in.take("(")) {
        const std::string_view inside = in.rest().substr(0, in.rest().find(')'));
        in.advance(inside.size());
        const auto colours = coloursInParentheses(inside);
        const bool agree = colours && in.take(")") && colours->value == reading.value
            && (!reading.tolerance || sameTolerance(*reading.tolerance, colours->tolerance))
            && (!reading.coefficient || reading.coefficient == colours->coefficient);
        if (!agree)
            return failure<ValueReading>(quoted(text) + ": los colores entre paréntesis no corresponden al valor.");
        if (colours->bandCount() != 1) // a zero-ohm link has no tolerance
            reading.tolerance = reading.tolerance.value_or(colours->tolerance);
        reading.coefficient = colours->coefficient;
    }
    in.skipSpaces();
    if (!in.atEnd())
        return failure<ValueReading>(notAValue);
    return {reading, {}};
}

// The text with its commas, before any parentheses, written as `separator`.
std::string withCommasAs(std::string_view text, std::string_view separator)
{
    const std::size_t open = text.find('(');
    std::string rewritten;
    for (std::size_t i = 0; i < text.size(); ++i)
        rewritten += text[i] == ',' && i < open ? std::string(separator) : std::string(1, text[i]);
    return rewritten;
}

// Where decimals take another mark, "4.700" may be 4700 with its thousands
// grouped by a point, as Spanish writes them, as well as 4,7. Both readings
// as the user would write them here; nothing where the point can only be a
// decimal point ("4.75", "0.470", "4.700k").
std::optional<std::pair<std::string, std::string>> pointOrThousands(std::string_view text, std::string_view separator)
{
    if (separator == ".")
        return std::nullopt;
    Cursor in(text.substr(0, text.find('(')));
    in.skipSpaces();
    const std::string whole = in.digits();
    if (whole.empty() || whole.size() > 3 || whole[0] == '0' || !in.take("."))
        return std::nullopt;
    std::string fraction = in.digits();
    in.skipSpaces();
    const char next = in.peek();
    if (fraction.size() != 3 || next == '.' || next == 'e' || next == 'E' || prefixPower(next))
        return std::nullopt;
    const std::string thousands = whole + fraction;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return std::pair{fraction.empty() ? whole : whole + std::string(separator) + fraction, thousands};
}

// "en este sistema los decimales se escriben con coma", for the sentences
// that say how a number is written here.
std::string howDecimalsAreWrittenHere(std::string_view separator)
{
    const std::string mark = separator == "." ? "punto" : separator == "," ? "coma" : "«" + std::string(separator) + "»";
    return "en este sistema los decimales se escriben con " + mark;
}

} // namespace

// A value written with a decimal comma where this system writes decimals
// otherwise (a Spanish speaker's "4,7k" under an English locale) is refused
// all the same, as a comma may group thousands there; the sentence says how
// to write it here. The other way round, "4.700" where decimals take a comma
// is refused naming both its readings.
Outcome<ValueReading> readValue(std::string_view text, std::string_view separator)
{
    auto reading = readValueAsWritten(text, separator);
    if (const auto both = reading ? pointOrThousands(text, separator) : std::nullopt)
        return failure<ValueReading>(quoted(text) + " puede ser " + both->first + " o " + both->second + ": "
                                     + howDecimalsAreWrittenHere(separator) + "; escriba " + both->first + " o "
                                     + both->second + ".");
    if (reading || separator == "," || text.size() > kLongestValueText
        || text.substr(0, text.find('(')).find(',') == std::string_view::npos
        || !readValueAsWritten(withCommasAs(text, separator), separator))
        return reading;
    return failure<ValueReading>(quoted(text) + " no es un valor de resistencia: " + howDecimalsAreWrittenHere(separator)
                                 + ", como en 4" + std::string(separator) + "7k (o 4k7).");
}

Outcome<int> readTolerance(std::string_view text, std::string_view separator)
{
    if (text.size() > kLongestValueText || !isCleanUtf8(text))
        return failure<int>("La tolerancia no se entiende; las tolerancias son " + tolerancesText(separator) + ".");
    const std::string refused = quoted(text) + " no es una tolerancia; las tolerancias son " + tolerancesText(separator) + ".";
    Cursor in(text);
    in.skipSpaces();
    auto tolerance = takeTolerance(in, false, separator);
    in.skipSpaces();
    if (!tolerance)
        return failure<int>(refused);
    if (*tolerance && !in.atEnd())
        return failure<int>(refused);
    return *tolerance;
}

Outcome<int> readCoefficient(std::string_view text)
{
    const std::string refused = quoted(text.substr(0, kLongestValueText))
        + " no es un coeficiente de temperatura: escriba, por ejemplo, 100 ppm/K.";
    if (text.size() > kLongestValueText || !isCleanUtf8(text))
        return failure<int>(refused);
    Cursor in(text);
    in.skipSpaces();
    const Cursor start = in;
    auto coefficient = takeCoefficient(in);
    if (!coefficient) { // the unit is optional on its own
        in = start;
        const std::string digits = in.digits();
        if (!digits.empty())
            coefficient = saturatedNumber(digits);
    }
    in.skipSpaces();
    if (!coefficient || !in.atEnd())
        return failure<int>(refused);
    return {coefficient, {}};
}

Outcome<BandChoice> bandsForText(std::string_view text, std::string_view separator)
{
    const auto reading = readValue(text, separator);
    if (!reading)
        return failure<BandChoice>(reading.error);
    const ValueReading& read = *reading.value;
    const Encoding encoding = encode(read.value);
    const auto listed = read.tolerance && *read.tolerance % 100 == 0 ? tolerancePosition(*read.tolerance / 100)
                                                                      : std::nullopt;
    std::string why;
    if (!encoding.bands)
        why = whyUnmarkable(text, encoding, separator) + "; " + nearestValuesText(encoding, separator);
    else if (read.tolerance && !listed)
        why = quoted(text) + ": la tolerancia del ±" + toleranceText(*read.tolerance, separator)
            + " % no está en la lista de tolerancias (1, 2, 5, 10 y 20 %)";
    else if (read.coefficient)
        why = quoted(text) + ": cuatro franjas no marcan el coeficiente de temperatura";
    if (!why.empty())
        return failure<BandChoice>(why + whatWouldMark(read, text, separator) + ".");
    BandChoice bands = *encoding.bands;
    bands.tolerance = listed;
    return {bands, {}};
}

} // namespace colorcode
