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
// A photo's light may tint every band alike where the balance left a cast:
// its a, b are taken as spread this much around none. Each camera read with
// classes measured on the others' photos alone read 69.8 % exact without it;
// with a cast's spread of 1/√2, 1/√3, 1/2, 1/√6, 1/√8 and 1/4 of a class's,
// 70.6, 72.4, 73.4, 73.2, 72.1 and 70.6 % (the last two with metal bands
// left out of the cast).
constexpr double kCastSpread = kSpread / 2;

// clang-format off
// The means that `bench_photos --calibrate` measured on the development
// photos (fixtures left out) whose bands were all found, each band exposed
// as if its body had the same brightness, the light balanced by shades of
// grey, a band on a beige body moved back by kBodyTint of its body's tint.
// Most looks come from 14 to 77 bands; blue, grey and white from 5 to 11. A
// look seen on fewer than three keeps what it was: gold's second look is
// from an earlier run, and silver, never seen there, is set by hand beside
// gold.
//
// Brown, red and gold have two looks each, one under a warm light and one
// under the microscopes' bluish lamp: their colour follows the light's, gold's
// most (it is metal). Two means learnt on one camera's photos read the other
// camera's bands better than one mean did. Black is colourless and keeps one
// look: two read worse. The looks were split by two-means once;
// `--calibrate` keeps each band with the look nearest to it. The bluish looks
// are not the lamp's alone: of the development bands nearer them, 139 of 191
// brown and 85 of 93 red lie on blue bodies. So a band is classified by its
// own nearer look, not by one light for all the bands of a photo (which chose
// readings worse).
const ColourClassTable kCalibrated{{
    {Colour::Negro,    { 15.7f,    0.0f,    1.9f}},
    {Colour::Marron,   { 19.3f,    6.9f,    5.2f}, Light::Bluish},
    {Colour::Marron,   { 32.9f,   19.6f,   15.2f}, Light::Warm},
    {Colour::Rojo,     { 32.9f,   24.7f,    3.1f}, Light::Bluish},
    {Colour::Rojo,     { 31.6f,   45.0f,   17.3f}, Light::Warm},
    {Colour::Naranja,  { 44.6f,   41.5f,   36.8f}},
    {Colour::Amarillo, { 55.3f,   -0.6f,   49.0f}},
    {Colour::Verde,    { 30.6f,  -21.2f,   12.5f}},
    {Colour::Azul,     { 25.0f,    7.2f,  -37.0f}},
    {Colour::Violeta,  { 28.3f,   19.4f,  -25.5f}},
    {Colour::Gris,     { 37.2f,    0.6f,   -6.3f}},
    {Colour::Blanco,   { 69.4f,    4.1f,   -9.5f}},
    {Colour::Dorado,   { 48.4f,    7.5f,   21.9f}, Light::Warm},
    {Colour::Dorado,   { 80.4f,   13.7f,  -29.8f}, Light::Bluish},
    {Colour::Plateado, { 60.0f,    0.0f,   -3.0f}},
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

double likelihoodGainedByACommonCast(const std::vector<cv::Vec2f>& offsets)
{
    // Each band's offset less the cast, and the cast itself, are Gaussian:
    // the likeliest cast is the offsets' sum over n + σ²/τ², and allowing for
    // it gains |sum|² / (2σ² (n + σ²/τ²)).
    cv::Vec2d sum(0, 0);
    for (const cv::Vec2f& offset : offsets)
        sum += cv::Vec2d(offset[0], offset[1]);
    const double shrink = (kSpread * kSpread) / (kCastSpread * kCastSpread);
    return sum.dot(sum) / (2 * kSpread * kSpread * (double(offsets.size()) + shrink));
}

std::vector<ColourGuess> coloursItMayBe(const cv::Vec3f& lab)
{
    // Each colour by its likeliest look, likeliest first.
    std::vector<ColourGuess> all;
    for (const ColourClass& cls : inUse) {
        const double likelihood = logLikelihood(lab, cls);
        const auto same = std::find_if(all.begin(), all.end(), [&](const ColourGuess& g) { return g.colour == cls.colour; });
        ColourGuess* guess = nullptr;
        if (same == all.end()) {
            all.push_back({cls.colour, likelihood, 0, cls.lab, {-HUGE_VAL, -HUGE_VAL}});
            guess = &all.back();
        } else {
            guess = &*same;
            if (likelihood > guess->logLikelihood) {
                guess->logLikelihood = likelihood;
                guess->look = cls.lab;
            }
        }
        for (const Light light : {Light::Warm, Light::Bluish})
            if (cls.light == Light::Any || cls.light == light) {
                double& under = guess->underLight[light == Light::Warm ? 0 : 1];
                under = std::max(under, likelihood);
            }
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.logLikelihood > b.logLikelihood; });
    const auto metal = [](const ColourGuess& g) { return g.colour == Colour::Dorado || g.colour == Colour::Plateado; };
    std::vector<ColourGuess> mayBe(all.begin(), all.begin() + 2);
    mayBe.push_back(std::none_of(mayBe.begin(), mayBe.end(), metal) ? *std::find_if(all.begin(), all.end(), metal) : all[2]);
    const auto notYetAmongThem = [&](const ColourGuess& g) {
        return std::none_of(mayBe.begin(), mayBe.end(), [&](const ColourGuess& m) { return m.colour == g.colour; });
    };
    mayBe.push_back(*std::find_if(all.begin(), all.end(), notYetAmongThem));
    const auto weight = [&](const ColourGuess& g) { return std::exp(g.logLikelihood - mayBe[0].logLikelihood); };
    const double first = 1.0;
    const double second = weight(mayBe[1]);
    const double third = weight(mayBe[2]);
    const double fourth = weight(mayBe[3]);
    mayBe[0].share = first / (first + second);
    mayBe[1].share = second / (first + second);
    mayBe[2].share = third / (first + second + third);
    mayBe[3].share = fourth / (first + second + third + fourth);
    return mayBe;
}

} // namespace vision
