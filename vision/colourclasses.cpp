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
// as if its body had the same brightness. Black, brown, red and gold come
// from 15 to 37 bands a look; the other colours from 2 to 5, and silver,
// never seen there, is set by hand beside gold.
//
// Brown, red and gold have two looks each, one under a warm light and one
// under the microscopes' bluish lamp: their colour follows the light's, gold's
// most (it is metal). Two means learnt on one camera's photos read the other
// camera's bands better than one mean did. Black is colourless and keeps one look: two read worse. The looks were
// split by two-means once; `--calibrate` keeps each band with the look
// nearest to it. Its last run moved the rarer colours' means, and the
// development photos then read worse, so those were kept as they were.
const std::array<ColourClass, kClassCount> kClasses{{
    {Colour::Negro,    {15.9f,  -0.1f,  -1.0f}},
    {Colour::Marron,   {18.8f,   6.9f,   2.9f}},
    {Colour::Marron,   {22.5f,  21.3f,  20.2f}},
    {Colour::Rojo,     {27.9f,  20.9f,  -4.6f}},
    {Colour::Rojo,     {26.8f,  36.7f,  15.7f}},
    {Colour::Naranja,  {58.6f,  31.1f,  24.0f}},
    {Colour::Amarillo, {60.0f,  -7.4f,  24.6f}},
    {Colour::Verde,    {28.0f, -21.0f,  13.6f}},
    {Colour::Azul,     {25.0f,   7.5f, -35.1f}},
    {Colour::Violeta,  {39.3f,  20.2f, -42.4f}},
    {Colour::Gris,     {35.4f,   3.3f,  -9.1f}},
    {Colour::Blanco,   {83.6f,  14.0f, -16.9f}},
    {Colour::Dorado,   {55.4f,   6.4f,  23.8f}},
    {Colour::Dorado,   {72.2f,  17.7f, -38.2f}},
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
