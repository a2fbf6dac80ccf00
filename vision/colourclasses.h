#pragma once
// The colour classes of the bands, in CIELAB (L 0 … 100), as bands look in
// photos whose light has been balanced to grey and whose exposure has been
// set by the resistor's body (a band is seen beside its body, so the body's
// brightness tells how strong the light on it is). Each class is the mean of
// the bands measured on the development photos where there were enough of
// them (`bench_photos DEV FIXTURES --calibrate` measures them again).
#include "colorcode/wholecode.h"

#include <opencv2/core.hpp>

#include <array>

namespace vision {

struct ColourClass {
    colorcode::Colour colour;
    cv::Vec3f lab;
};

struct ColourGuess {
    colorcode::Colour colour;
    double logLikelihood = 0; // of this colour having given the band's median
    double share = 0;         // of the two likeliest, this one's part of their likelihood
};

// The classes, as calibrated: one look of each colour, two of gold.
inline constexpr std::size_t kClassCount = 15;
const std::array<ColourClass, kClassCount>& colourClasses();

// How far apart two colours look, weighed as the classes weigh them.
double lookApart(const cv::Vec3f& a, const cv::Vec3f& b);

// The two likeliest colours of a band whose median colour is `lab`.
std::array<ColourGuess, 2> twoLikeliest(const cv::Vec3f& lab);

} // namespace vision
