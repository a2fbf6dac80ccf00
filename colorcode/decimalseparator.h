#pragma once
// The decimal separator of the user's regional settings.
#include <string>

namespace colorcode {

// The first character of the decimal point of the named POSIX locale, as UTF-8
// (a multi-byte character is kept whole). "." when the locale is unknown, broken
// or has no decimal point.
std::string decimalSeparatorOf(const std::string& localeName);

// The same for the user's locale from the environment: LC_ALL, else LC_NUMERIC,
// else LANG (empty variables do not count); the "C" rules when none is set.
std::string userDecimalSeparator();

} // namespace colorcode
