#include "colorcode/decimalseparator.h"

#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace colorcode {
namespace {

constexpr const char* kFallback = ".";

// Length in bytes of the UTF-8 sequence that starts with `lead`, 0 if invalid.
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

std::string firstUtf8Character(std::string_view text)
{
    if (text.empty())
        return kFallback;
    const std::size_t length = utf8Length(static_cast<unsigned char>(text[0]));
    if (length == 0 || length > text.size())
        return kFallback;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return kFallback;
    return std::string(text.substr(0, length));
}

// Locales in a legacy code page give their decimal point in that code page.
std::string toUtf8(std::string_view text, const char* codeset)
{
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in(text);
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string decimalSeparatorOf(const std::string& localeName)
{
    // newlocale leaves the process locale alone, so this is safe to call at any time.
    locale_t numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, localeName.c_str(), locale_t{});
    if (numeric == locale_t{})
        return kFallback;
    const std::string_view point = nl_langinfo_l(RADIXCHAR, numeric);
    const std::string_view codeset = nl_langinfo_l(CODESET, numeric);
    std::string utf8;
    if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968")
        utf8 = std::string(point);
    else
        utf8 = toUtf8(point, std::string(codeset).c_str());
    freelocale(numeric);
    return firstUtf8Character(utf8);
}

std::string userDecimalSeparator()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return decimalSeparatorOf(value);
    }
    return kFallback;
}

} // namespace colorcode
