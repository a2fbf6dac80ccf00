// libFuzzer target for reading values. Whatever the bytes, the reader gives a
// value or a sentence, never a crash, a hang or a sanitizer report; and a
// value it reads and can mark comes back the same through the value line.
// The first byte picks the decimal separator; the rest is the text.
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace colorcode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr std::array<std::string_view, 3> kSeparators{".", ",", "\u066B"};
    const std::string_view separator = kSeparators[data[0] % kSeparators.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    if (const auto tolerance = readTolerance(text); !tolerance && tolerance.error.empty())
        std::abort();
    const auto bands = bandsForText(text, separator);
    if (!bands) {
        if (bands.error.empty())
            std::abort();
        return 0;
    }
    const std::string line = valueLine(*bands.value, separator);
    const auto again = bandsForText(line, separator);
    if (!again || valueOf(*again.value) != valueOf(*bands.value))
        std::abort();
    if (bands.value->tolerance && again.value->tolerance != bands.value->tolerance)
        std::abort();
    return 0;
}
