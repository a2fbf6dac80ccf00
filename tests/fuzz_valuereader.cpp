// libFuzzer target for everything that reads text: values, colour sequences
// and the command line's options. Whatever the bytes, the answer is a value or
// a sentence, never a crash, a hang or a sanitizer report; and what is read
// comes back the same through its value line.
// The first byte picks what is read and the decimal separator; the rest is the text.
#include "colorcode/layouts.h"
#include "colorcode/marking.h"
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"
#include "ui/commandline.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

using namespace colorcode;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> split;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        split.push_back(word);
    return split;
}

void readAsValue(std::string_view text, std::string_view separator)
{
    const auto tolerance = readTolerance(text, separator);
    require(tolerance || !tolerance.error.empty());
    const auto reading = readValue(text, separator);
    require(reading || !reading.error.empty());
    if (reading) {
        const MarkRequest request{reading.value->value, reading.value->tolerance, reading.value->coefficient, {}};
        const auto marking = mark(request, "x", separator);
        require(marking || !marking.error.empty());
        if (marking && marking.value->colours.size() == static_cast<std::size_t>(marking.value->bandCount)) {
            const auto decoded = decode(marking.value->colours);
            require(decoded && decoded.value->value == request.value);
        }
    }
    const auto bands = bandsForText(text, separator);
    if (!bands) {
        require(!bands.error.empty());
        return;
    }
    const std::string line = valueLine(*bands.value, separator);
    const auto again = bandsForText(line, separator);
    require(again && valueOf(*again.value) == valueOf(*bands.value));
    require(!bands.value->tolerance || again.value->tolerance == bands.value->tolerance);
}

void readAsColours(std::string_view text, std::string_view separator)
{
    const auto read = coloursInText(text);
    if (!read) {
        require(!read.error.empty());
        return;
    }
    const std::vector<Colour>& colours = *read.value;
    const auto written = coloursInText(colourList(colours)); // as the program writes them
    require(written && *written.value == colours);
    const auto readings = readingsOf(colours);
    require(!readings.empty() || !decode(colours).error.empty());
    for (const Reading& reading : readings) {
        const auto back = readValue(readingLine(reading, separator), separator);
        require(back && back.value->value == reading.value);
    }
}

void readAsOptions(std::string_view text, std::uint8_t pick)
{
    static constexpr std::array<std::string_view, 6> kCommands{"--valor", "--colores", "--serie",
                                                               "--smd", "--codigo-smd", "--json"};
    std::vector<std::string> args{std::string(kCommands[pick % kCommands.size()])};
    for (std::string& word : words(text))
        args.push_back(std::move(word));
    std::ostringstream out, err;
    const auto status = RunCommandLine(args, out, err);
    require(status.has_value());
    require(*status == 0 ? !out.str().empty() && err.str().empty() : !err.str().empty() && out.str().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr std::array<std::string_view, 3> kSeparators{".", ",", "\u066B"};
    const std::string_view separator = kSeparators[data[0] % kSeparators.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch ((data[0] / kSeparators.size()) % 3) {
    case 0: readAsValue(text, separator); break;
    case 1: readAsColours(text, separator); break;
    default: readAsOptions(text, data[0]); break;
    }
    return 0;
}
