#pragma once
// What the windows beyond the main one share: their fonts, and the colour
// code's UTF-8 texts as Qt strings.
#include "vcl/graphics.h"

#include <QString>
#include <string_view>

inline const vcl::TFont kText{.Name = "Arial", .Height = 13, .Bold = false};
inline const vcl::TFont kBold{.Name = "Arial", .Height = 13, .Bold = true};
inline const vcl::TFont kLine{.Name = "Arial", .Height = 16, .Bold = true};

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
