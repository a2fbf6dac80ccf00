#include "colorcode/bandnames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace colorcode {
namespace {

// Accented letters of Spanish colour names, both cases, and their plain forms.
constexpr std::array<std::pair<std::string_view, char>, 14> kAccented{{
    {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
    {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'},
}};

} // namespace

std::string foldedName(std::string_view name)
{
    std::string folded;
    bool pendingSpace = false;
    auto put = [&](char c) {
        if (pendingSpace && !folded.empty())
            folded += ' ';
        pendingSpace = false;
        folded += c;
    };
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (c == ' ' || c == '-' || c == '_' || c == '\t') {
            pendingSpace = true;
            ++i;
            continue;
        }
        const auto accented = std::find_if(kAccented.begin(), kAccented.end(),
                                           [&](const auto& pair) { return name.substr(i).starts_with(pair.first); });
        if (accented != kAccented.end()) {
            put(accented->second);
            i += accented->first.size();
            continue;
        }
        put(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        ++i;
    }
    return folded;
}

} // namespace colorcode
