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
#include <vector>

namespace vision {

// Under which light a look is seen: brown, red and gold look one way under a
// warm light and another under a bluish lamp; the other colours one way.
enum class Light { Any, Warm, Bluish };

struct ColourClass {
    colorcode::Colour colour;
    cv::Vec3f lab;
    Light light = Light::Any;
};

struct ColourGuess {
    colorcode::Colour colour;
    double logLikelihood = 0; // of this colour having given the band's median
    double share = 0;         // this one's part of the likelihood of the two likeliest (of those up to it, for a third or fourth)
    cv::Vec3f look;           // the look (class) of this colour nearest the band
    // The log-likelihood by this colour's look under a warm light, and under
    // a bluish one: the same for a colour of one look.
    std::array<double, 2> underLight{};
};

// The classes, as calibrated: one look of each colour, two of brown, red and gold.
inline constexpr std::size_t kClassCount = 15;
using ColourClassTable = std::array<ColourClass, kClassCount>;

// The classes the reader classifies with: the calibrated ones unless a
// benchmark gave others.
const ColourClassTable& colourClasses();

// Has the reader classify with `classes` from now on: for a benchmark that
// measures classes on some photos and reads others with them. Not while a
// photo is being read.
void useColourClasses(const ColourClassTable& classes);

// How far apart two colours look, weighed as the classes weigh them.
double lookApart(const cv::Vec3f& a, const cv::Vec3f& b);

// The colours a band whose median colour is `lab` may be, likeliest first:
// its two likeliest and a third, the likelier of gold and silver where
// neither of the two is one, else the third likeliest. How a metal band
// shines depends on where the light falls: in one photo it looks brown, in
// another yellow or grey. Then a fourth, the likeliest not yet among them:
// under a light the classes were not measured in, a band may look nearer
// two other colours than its own, and the code's rules and the other bands
// may still settle it.
std::vector<ColourGuess> coloursItMayBe(const cv::Vec3f& lab);

// What bands gain in log-likelihood when one cast of the light, common to
// them all, is allowed for. `offsets` are each band's a, b less those of the
// class it is read as; the cast is their mean, drawn towards none as a cast
// about half a class's spread would be.
double likelihoodGainedByACommonCast(const std::vector<cv::Vec2f>& offsets);

} // namespace vision
