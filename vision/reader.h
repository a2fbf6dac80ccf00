#pragma once
// Reading a resistor's bands from a photo: a pure function of the pixels.
//
// The road: find the resistor against its background (its leads are too thin
// to count), take the axis of its body, straighten it, read a median colour
// profile along the axis (glare left out), take the body's own colour as the
// reference, split the bands where the profile leaves it, classify each band
// in CIELAB after balancing the light on the photo, and decode the bands with
// the rules of the code (both directions, gold and silver at the end, the
// series the tolerance implies). Nothing here knows Qt, files or globals.
#include "colorcode/layouts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vision {

// An 8-bit RGB picture, already decoded and the right way up.
struct RgbImage {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr; // rows of width × 3 bytes, `stride` bytes apart
    std::size_t stride = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct BandSeen {
    colorcode::Colour colour;   // the likeliest colour
    colorcode::Colour second;   // the next likeliest
    // 0 … 1: its colour's share, under one light, of every reading of the
    // bands: what the code's rules and the other bands make of it.
    double confidence = 0;
    double share = 0;           // 0 … 1: how far its colour stands ahead of the next likeliest, the band seen alone
    Point from;                 // a line across the band, in the photo's pixels
    Point to;
    std::array<float, 3> lab{}; // the band's median colour (CIELAB), as classified
};

struct PhotoReading {
    std::vector<BandSeen> bands;  // in reading order
    colorcode::Reading reading;   // the value through the colour code
    double confidence = 0;        // 0 … 1, for the whole reading
    // 0 … 1: what the reader weighs when it chooses among readings (which
    // body, which moved box): the reading's share with each band read by its
    // nearest look, whichever light that look is seen under, scaled as the
    // confidence is. The confidence reads every band under one light.
    double likelihood = 0;
};

struct PhotoResult {
    std::vector<PhotoReading> readings; // most likely first; empty when nothing was read
    std::string problem;                // Spanish, when nothing was read
    Point axisFrom;                     // the body's axis as found (for drawing)
    Point axisTo;
    // Of the body's box and the same box moved a little across either way,
    // the share that read the likeliest reading; every reading's confidence
    // is scaled by it. 1 where the box was not moved.
    double steadiness = 1;
};

// The confidence from which a reading is presented as sure: the lowest, in
// steps of 0.05, at which at most one reading in twenty presented as sure was
// wrong, both on each camera read with classes measured on the other cameras'
// photos alone and on the development photos (fixtures left out; as taken,
// mirrored, turned, saved again, softer, resized, dimmed and warmer, and along
// lines drawn on them; `bench_photos --thresholds`). At 0.15 the cameras read
// so had 10 wrong of 151; at 0.2, 4 of 89, all of one photo whose gold band
// reads as yellow.
inline constexpr double kSureConfidence = 0.2;
// The confidence from which a band's colour is presented as sure (outlined
// plainly, named without a second guess): the lowest, in steps of 0.05, at
// which at most one band in fifty presented as sure was wrong, on each camera
// read as above and on the development photos as taken, mirrored and turned.
// At 0.7 the cameras read so had 20 wrong of 977.
inline constexpr double kSureBandConfidence = 0.75;

// Finds the resistor and reads it.
PhotoResult readPhoto(const RgbImage& image);

// Reads the bands along a line the user drew across the body, from end to end.
PhotoResult readAlongLine(const RgbImage& image, Point from, Point to);

} // namespace vision
