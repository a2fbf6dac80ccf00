#pragma once
// From the bands seen on a body to the readings the code allows, likeliest
// first: each band's two likeliest colours, both directions, and what makes
// a value likely on a real part.
#include "vision/bands.h"
#include "vision/bodies.h"
#include "vision/reader.h"

#include <opencv2/core.hpp>

#include <vector>

namespace vision {

// The readings of `found`, the bands of a straightened `body` whose strip
// maps into the working copy by `toPhoto`; `scale` is the working copy's
// size for the photo's.
PhotoResult decodeBands(const std::vector<Band>& found, const cv::Mat& toPhoto, const Body& body, double scale);

// What is said of a body on which fewer than three bands were told apart.
inline constexpr const char* kBandsNotTold = "No se distinguen las franjas del resistor: trace una línea a lo largo de su cuerpo.";

bool isMetal(colorcode::Colour c);

// Four-band resistors are nearly all ±5 % or ±10 %, those of five and six
// bands ±1 % or ±2 %.
bool usualTolerance(const colorcode::Reading& reading);

} // namespace vision
