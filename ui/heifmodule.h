#pragma once
// HEIF (HEIC) and AVIF photos, as many phones store them, decoded by a module
// the program loads the first time it opens one (see ui/modules.h): libheif
// and its codecs are large, and Qt has no reader for them here. Plain bytes
// in, 8-bit pixels out, the file's own rotation and mirroring applied.
#include <cstddef>
#include <vector>

namespace heif {

enum class Outcome { Decoded, TooLarge, TooLong, Unsupported, Broken };

// No side longer: a HEIF picture divided into tiles says its size twice, and
// libheif lays the tiles out as the grid says before it could compare the two.
inline constexpr int kLongestSide = 10000;

// Where the pixels go, asked for once their size is known: `bytesPerLine`
// apart, 3 bytes a pixel (RGB), or 4 (RGBA) with alpha. Null refuses them.
struct Destination {
    void* caller;
    unsigned char* (*roomFor)(void* caller, int width, int height, bool withAlpha, std::size_t& bytesPerLine);
};

struct Decoded {
    Outcome outcome = Outcome::Broken;
    std::vector<unsigned char> iccProfile; // the photo's colour profile, where it carries one
    int colourPrimaries = 0;               // else its primaries as ITU-T H.273 numbers them; 0 unsaid
};

struct DecoderModule {
    int version;
    // Refuses, as TooLarge, an image of more than `largestPixels` before decoding it.
    Decoded (*decode)(const unsigned char* data, std::size_t size, long long largestPixels, const Destination& into);
};

// Raised whenever DecoderModule or the types it passes change shape.
inline constexpr int kDecoderModuleVersion = 1;

inline constexpr const char* kDecoderModuleSymbol = "cromabanda_heif_module"; // hands out DecoderModule

} // namespace heif
