#pragma once
// The photo reader as a module the program loads when a photo is first read:
// OpenCV costs every process that links it time at start, and most starts
// never read a photo. The module exports one C function that hands out the
// reader's entry points.
#include "vision/reader.h"

namespace vision {

struct ReaderModule {
    int version;
    PhotoResult (*readPhoto)(const RgbImage& image);
    PhotoResult (*readAlongLine)(const RgbImage& image, Point from, Point to);
};

// Raised whenever ReaderModule or the types it passes change shape.
inline constexpr int kReaderModuleVersion = 1;

inline constexpr const char* kReaderModuleSymbol = "cromabanda_vision_module"; // hands out ReaderModule

} // namespace vision
