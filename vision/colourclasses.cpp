#include "vision/colourclasses.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vision {
namespace {

using colorcode::Colour;

// Lightness varies with the light far more than hue does: it counts half.
constexpr double kLightnessWeight = 0.5;
constexpr double kSpread = 12.0; // ΔE of one standard deviation around a class

// clang-format off
// The means that `bench_photos --calibrate` measured on the development
// photos (fixtures left out) whose bands were all found, each band exposed
// as if its body had the same brightness, the light balanced by shades of
// grey. Black, brown, red, orange and gold come from 12 to 43 bands a look;
// the other colours from 3 to 9, and silver, never seen there, is set by
// hand beside gold.
//
// Brown, red and gold have two looks each, one under a warm light and one
// under the microscopes' bluish lamp: their colour follows the light's, gold's
// most (it is metal). Two means learnt on one camera's photos read the other
// camera's bands better than one mean did. Black is colourless and keeps one
// look: two read worse. The looks were split by two-means once;
// `--calibrate` keeps each band with the look nearest to it.
const std::array<ColourClass, kClassCount> kClasses{{
    {Colour::Negro,    { 15.5f,   -1.3f,    0.2f}},
    {Colour::Marron,   { 21.1f,    4.9f,    3.6f}},
    {Colour::Marron,   { 25.8f,   20.5f,   20.2f}},
    {Colour::Rojo,     { 30.5f,   20.4f,   -0.3f}},
    {Colour::Rojo,     { 31.7f,   41.6f,   18.4f}},
    {Colour::Naranja,  { 51.4f,   35.6f,   29.0f}},
    {Colour::Amarillo, { 56.6f,   -4.7f,   36.1f}},
    {Colour::Verde,    { 30.9f,  -20.2f,    9.5f}},
    {Colour::Azul,     { 26.0f,    3.6f,  -27.9f}},
    {Colour::Violeta,  { 31.2f,   15.4f,  -27.3f}},
    {Colour::Gris,     { 41.4f,    1.3f,   -6.4f}},
    {Colour::Blanco,   { 73.6f,    5.3f,   -1.3f}},
    {Colour::Dorado,   { 48.4f,    6.5f,   23.1f}},
    {Colour::Dorado,   { 80.4f,   13.7f,  -29.8f}},
    {Colour::Plateado, {60.0f,   0.0f,  -3.0f}},
}};
// clang-format on

double logLikelihood(const cv::Vec3f& lab, const ColourClass& cls)
{
    const double dl = kLightnessWeight * (lab[0] - cls.lab[0]);
    const double da = lab[1] - cls.lab[1];
    const double db = lab[2] - cls.lab[2];
    return -(dl * dl + da * da + db * db) / (2 * kSpread * kSpread);
}

} // namespace

const std::array<ColourClass, kClassCount>& colourClasses()
{
    return kClasses;
}

std::array<ColourGuess, 2> twoLikeliest(const cv::Vec3f& lab)
{
    // Each colour by its likeliest look.
    std::vector<ColourGuess> all;
    for (const ColourClass& cls : kClasses) {
        const double likelihood = logLikelihood(lab, cls);
        const auto same = std::find_if(all.begin(), all.end(), [&](const ColourGuess& g) { return g.colour == cls.colour; });
        if (same == all.end())
            all.push_back({cls.colour, likelihood, 0});
        else
            same->logLikelihood = std::max(same->logLikelihood, likelihood);
    }
    std::partial_sort(all.begin(), all.begin() + 2, all.end(),
                      [](const auto& a, const auto& b) { return a.logLikelihood > b.logLikelihood; });
    const double first = 1.0;
    const double second = std::exp(all[1].logLikelihood - all[0].logLikelihood);
    all[0].share = first / (first + second);
    all[1].share = second / (first + second);
    return {all[0], all[1]};
}

} // namespace vision
