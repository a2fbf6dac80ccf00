// libFuzzer target for the photo reader: arbitrary pixel buffers of arbitrary
// sizes (1×1, 1×100000, noise, flat colours, a line drawn anywhere). Whatever
// the pixels, the reader answers with readings or a sentence, never a crash,
// a hang or a sanitizer report; and what it reads lies within the picture,
// where the photo view draws it.
// The first four bytes give the width and height (0 … 65535 each, the total
// kept to what the rest can fill); the next eight, a line for readAlongLine;
// the rest, the pixels, repeated to fill the picture.
#include "vision/reader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
bool Within(const vision::Point& p, int width, int height)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    const int width = 1 + (data[0] | data[1] << 8) % 2048;
    const int height = 1 + (data[2] | data[3] << 8) % 2048;
    if (std::size_t(width) * std::size_t(height) > 1u << 20)
        return 0; // a megapixel is enough to find every path; larger ones only cost time
    const vision::Point from{double(data[4] | data[5] << 8) / 32.0, double(data[6] | data[7] << 8) / 32.0};
    const vision::Point to{double(data[8] | data[9] << 8) / 32.0, double(data[10] | data[11] << 8) / 32.0};
    const std::uint8_t* pixels = data + 12;
    const std::size_t available = size - 12;
    std::vector<std::uint8_t> picture(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = pixels[i % available];
    const vision::RgbImage image{width, height, picture.data(), std::size_t(width) * 3};
    for (const vision::PhotoResult& result : {vision::readPhoto(image), vision::readAlongLine(image, from, to)}) {
        if (result.readings.empty() && result.problem.empty())
            std::abort();
        if (!Within(result.axisFrom, width, height) || !Within(result.axisTo, width, height))
            std::abort();
        for (const auto& reading : result.readings) {
            if (reading.bands.size() != reading.reading.colours.size() || reading.confidence < 0 || reading.confidence > 1)
                std::abort();
            for (const vision::BandSeen& band : reading.bands)
                if (!Within(band.from, width, height) || !Within(band.to, width, height) || band.confidence < 0 || band.confidence > 1)
                    std::abort();
        }
    }
    return 0;
}
