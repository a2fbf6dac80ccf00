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
// grey. Most looks come from 14 to 63 bands; blue, grey and white from 4 to
// 8. Gold's second look was kept from an earlier run: the last one saw one
// band of it, too few to move it. Silver, never seen there, is set by hand
// beside gold.
//
// Brown, red and gold have two looks each, one under a warm light and one
// under the microscopes' bluish lamp: their colour follows the light's, gold's
// most (it is metal). Two means learnt on one camera's photos read the other
// camera's bands better than one mean did. Black is colourless and keeps one
// look: two read worse. The looks were split by two-means once;
// `--calibrate` keeps each band with the look nearest to it.
const ColourClassTable kCalibrated{{
    {Colour::Negro,    { 17.3f,   -0.7f,    0.8f}},
    {Colour::Marron,   { 22.8f,    5.5f,    4.4f}},
    {Colour::Marron,   { 27.2f,   20.3f,   17.8f}},
    {Colour::Rojo,     { 34.2f,   18.4f,    1.3f}},
    {Colour::Rojo,     { 31.5f,   42.6f,   17.0f}},
    {Colour::Naranja,  { 44.0f,   38.8f,   34.8f}},
    {Colour::Amarillo, { 54.9f,   -1.4f,   50.6f}},
    {Colour::Verde,    { 30.0f,  -18.9f,   11.5f}},
    {Colour::Azul,     { 25.4f,    6.9f,  -34.4f}},
    {Colour::Violeta,  { 29.1f,   17.9f,  -26.6f}},
    {Colour::Gris,     { 36.1f,    0.4f,   -5.1f}},
    {Colour::Blanco,   { 70.6f,    3.4f,  -11.0f}},
    {Colour::Dorado,   { 48.1f,    7.1f,   20.6f}},
    {Colour::Dorado,   { 80.4f,   13.7f,  -29.8f}},
    {Colour::Plateado, {60.0f,   0.0f,  -3.0f}},
}};
// clang-format on

ColourClassTable inUse = kCalibrated;

double squaredApart(const cv::Vec3f& a, const cv::Vec3f& b)
{
    const double dl = kLightnessWeight * (a[0] - b[0]);
    const double da = a[1] - b[1];
    const double db = a[2] - b[2];
    return dl * dl + da * da + db * db;
}

double logLikelihood(const cv::Vec3f& lab, const ColourClass& cls)
{
    return -squaredApart(lab, cls.lab) / (2 * kSpread * kSpread);
}

} // namespace

double lookApart(const cv::Vec3f& a, const cv::Vec3f& b)
{
    return std::sqrt(squaredApart(a, b));
}

const ColourClassTable& colourClasses()
{
    return inUse;
}

void useColourClasses(const ColourClassTable& classes)
{
    inUse = classes;
}

std::vector<ColourGuess> coloursItMayBe(const cv::Vec3f& lab)
{
    // Each colour by its likeliest look, likeliest first.
    std::vector<ColourGuess> all;
    for (const ColourClass& cls : inUse) {
        const double likelihood = logLikelihood(lab, cls);
        const auto same = std::find_if(all.begin(), all.end(), [&](const ColourGuess& g) { return g.colour == cls.colour; });
        if (same == all.end())
            all.push_back({cls.colour, likelihood, 0});
        else
            same->logLikelihood = std::max(same->logLikelihood, likelihood);
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.logLikelihood > b.logLikelihood; });
    const auto metal = [](const ColourGuess& g) { return g.colour == Colour::Dorado || g.colour == Colour::Plateado; };
    std::vector<ColourGuess> mayBe(all.begin(), all.begin() + 2);
    mayBe.push_back(std::none_of(mayBe.begin(), mayBe.end(), metal) ? *std::find_if(all.begin(), all.end(), metal) : all[2]);
    const auto weight = [&](const ColourGuess& g) { return std::exp(g.logLikelihood - mayBe[0].logLikelihood); };
    const double first = 1.0;
    const double second = weight(mayBe[1]);
    const double third = weight(mayBe[2]);
    mayBe[0].share = first / (first + second);
    mayBe[1].share = second / (first + second);
    mayBe[2].share = third / (first + second + third);
    return mayBe;
}

} // namespace vision
