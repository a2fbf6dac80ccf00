#include "vision/decoding.h"

#include "vision/colourclasses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vision {
namespace {

using colorcode::Colour;

// Three bands read from a photo are more often four with the tolerance band
// missed (it is the faintest) than a resistor of three.
constexpr double kThreeBandDoubt = 0.8;
// Four-band parts are nearly all of E12: 72 of the 77 four-band development
// photos (fixtures left out). Five-band parts of 1 % come in E24 and E96
// values as often, so the prior is for four bands alone, and mild.
constexpr double kCommonestSeries = 0.7;
// Tolerances follow the band count: of the development photos (fixtures left
// out) whose tolerance band shows, all 69 of four bands are ±5 % and all 33
// of five ±1 %. The commonest tolerance for the count scores kUsualTolerance;
// the other usual one (±10 % on four bands, ±2 % on more) kRarerTolerance less.
constexpr double kUsualTolerance = 1.5;
constexpr double kRarerTolerance = 0.5;
// Two bands of one colour on one body are one paint under one light: of 78
// such pairs on the development photos, 76 looked within this of each other
// and the other two more than half as far again apart. Gold and silver are
// left out: how they shine depends on where the light is.
constexpr double kSameColourApart = 10.0;
constexpr double kUnlikeSameColours = 1.0; // score lost for each pair further apart
// And two paints look apart: of 551 pairs of bands of two colours on the
// development photos read with their bands all found, three pairs, all on
// one photo, looked within this of each other, against 62 of the 101 pairs
// of one colour. Two bands that look so alike are one colour, though read
// band by band one may lie a shade nearer another class. Gold and silver
// count here too (their pairs are among the 551).
constexpr double kDifferentColoursNear = 3.0;
constexpr double kUnlikeDifferentColours = 1.0; // score lost for each pair nearer

// A reading is no surer than its least certain band, seen alone.
double weakestBand(const std::vector<BandSeen>& bands)
{
    double weakest = 1.0;
    for (const BandSeen& band : bands)
        weakest = std::min(weakest, band.share);
    return weakest;
}

double toleranceScore(const colorcode::Reading& reading)
{
    if (!usualTolerance(reading))
        return 0.0;
    const int commonest = reading.bandCount() == 4 ? 500 : 100;
    return reading.tolerance == commonest ? kUsualTolerance : kUsualTolerance - kRarerTolerance;
}

// The gap between two neighbouring bands, whichever way they are read.
int gapBetween(const Band& a, const Band& b)
{
    return std::max(b.from - a.to, a.from - b.to);
}

// The band after the widest gap between bands, in reading order: a
// tolerance band stands apart.
std::size_t afterTheWidestGap(const std::vector<Band>& ordered)
{
    int widest = 0;
    std::size_t at = 0;
    for (std::size_t i = 1; i < ordered.size(); ++i)
        if (gapBetween(ordered[i - 1], ordered[i]) > widest) {
            widest = gapBetween(ordered[i - 1], ordered[i]);
            at = i;
        }
    return at;
}

bool widestGapBeforeLast(const std::vector<Band>& bands)
{
    return bands.size() >= 4 && afterTheWidestGap(bands) == bands.size() - 1;
}

// The bands as found, or from the other end.
std::vector<Band> inReadingOrder(const std::vector<Band>& found, bool reversed)
{
    return reversed ? std::vector<Band>(found.rbegin(), found.rend()) : found;
}

// One way of reading the bands: each band as one of the colours it may be,
// from one end or the other.
struct Decoding {
    std::vector<std::size_t> choice; // per band in reading order: 0 its likeliest colour, 1 the second, and so on
    colorcode::Reading reading;
    double score = 0;                // log-likelihood of the colours, with what the code makes likely
    // The same with every band seen under one light, warm or bluish.
    std::array<double, 2> scoreUnderLight{};
};

// Leaded resistors are made up to 10 MΩ: a reading above it is more likely
// a band misread, or the bands read from the wrong end (1.5 kΩ, brown green
// black brown brown, is 11 MΩ backwards).
bool aboveTenMegohms(const colorcode::ExactValue& value)
{
    static const colorcode::ExactValue tenMegohms = colorcode::ExactValue::ofInteger(10, 6);
    return value > tenMegohms;
}

// `score` with what makes a value likely on a real part added; whether the
// reading's last band stands apart depends only on its direction.
double withPriors(double score, const colorcode::Reading& reading, bool lastStandsApart)
{
    score += reading.leadingBlack ? -2.0 : 0.0;
    // Values of the common series are sold at every tolerance.
    score += reading.inImpliedSeries || colorcode::inSeries(reading.value, colorcode::Series::E24) ? 1.5 : 0.0;
    score += reading.bandCount() == 4 && colorcode::inSeries(reading.value, colorcode::Series::E12) ? kCommonestSeries : 0.0;
    score += aboveTenMegohms(reading.value) ? -2.0 : 0.0;
    score += toleranceScore(reading);
    score += lastStandsApart ? 0.7 : 0.0;
    return score;
}

// How far apart each two bands look, as found: the same for every way of
// reading them.
std::vector<std::vector<double>> looksApart(const std::vector<Band>& found)
{
    std::vector<std::vector<double>> apart(found.size(), std::vector<double>(found.size(), 0.0));
    for (std::size_t a = 0; a < found.size(); ++a)
        for (std::size_t b = a + 1; b < found.size(); ++b)
            apart[a][b] = apart[b][a] = lookApart(found[a].lab, found[b].lab);
    return apart;
}

// What is lost for colours (one per band, as found) that do not fit how alike
// their bands look: one colour for two bands too far apart for it, two
// colours for two bands too alike for two.
double unlikeColours(const std::vector<Colour>& colours, const std::vector<std::vector<double>>& apart)
{
    double lost = 0;
    for (std::size_t a = 0; a < colours.size(); ++a)
        for (std::size_t b = a + 1; b < colours.size(); ++b) {
            if (colours[a] == colours[b] && !isMetal(colours[a]) && apart[a][b] > kSameColourApart)
                lost += kUnlikeSameColours;
            if (colours[a] != colours[b] && apart[a][b] < kDifferentColoursNear)
                lost += kUnlikeDifferentColours;
        }
    return lost;
}

// Steps each band's pick on to the next way of reading them all, as an
// odometer turns; false once every way was given.
bool nextPicks(std::vector<std::size_t>& picks, const std::vector<std::vector<ColourGuess>>& guesses)
{
    for (std::size_t i = 0; i < picks.size(); ++i) {
        if (++picks[i] < guesses[i].size())
            return true;
        picks[i] = 0;
    }
    return false;
}

// Every reading of the bands that the code accepts, likeliest first.
std::vector<Decoding> decodings(const std::vector<Band>& found, const std::vector<std::vector<ColourGuess>>& guesses)
{
    const std::size_t n = found.size();
    std::vector<Decoding> all;
    const std::vector<std::vector<double>> apart = looksApart(found);
    // Read from the first end found and from the other.
    const std::array<bool, 2> lastStandsApart{widestGapBeforeLast(inReadingOrder(found, false)),
                                              widestGapBeforeLast(inReadingOrder(found, true))};
    std::vector<std::size_t> picks(n, 0); // per band as found
    do {
        std::vector<Colour> picked;
        std::vector<cv::Vec2f> offsets;
        for (std::size_t i = 0; i < n; ++i) {
            picked.push_back(guesses[i][picks[i]].colour);
            const cv::Vec3f offset = found[i].lab - guesses[i][picks[i]].look;
            offsets.emplace_back(offset[1], offset[2]);
        }
        const double unlike = unlikeColours(picked, apart);
        const double castGain = likelihoodGainedByACommonCast(offsets);
        for (const bool turned : {false, true}) {
            std::vector<Colour> colours;
            double score = 0;
            std::array<double, 2> underLight{};
            std::vector<std::size_t> choice;
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = turned ? n - 1 - k : k;
                const ColourGuess& guess = guesses[i][picks[i]];
                colours.push_back(guess.colour);
                score += guess.logLikelihood;
                underLight[0] += guess.underLight[0];
                underLight[1] += guess.underLight[1];
                choice.push_back(picks[i]);
            }
            const auto decoded = colorcode::decode(colours);
            if (!decoded)
                continue;
            const auto scored = [&](double colourScore) {
                return withPriors(colourScore - unlike + castGain, *decoded.value, lastStandsApart[turned ? 1 : 0]);
            };
            all.push_back({choice, *decoded.value, scored(score), {scored(underLight[0]), scored(underLight[1])}});
            all.back().reading.reversed = turned;
        }
    } while (nextPicks(picks, guesses));
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    return all;
}

// Each decoding's share of the likelihood of all of them with every band
// seen under one light, warm or bluish, either light being as likely.
class UnderOneLight {
public:
    explicit UnderOneLight(const std::vector<Decoding>& all)
    {
        for (const Decoding& d : all)
            highest = std::max({highest, d.scoreUnderLight[0], d.scoreUnderLight[1]});
        for (const Decoding& d : all)
            total += unnormalised(d);
    }

    double share(const Decoding& d) const { return unnormalised(d) / total; }

private:
    double unnormalised(const Decoding& d) const
    {
        return std::exp(d.scoreUnderLight[0] - highest) + std::exp(d.scoreUnderLight[1] - highest);
    }

    double highest = -HUGE_VAL;
    double total = 0;
};

// How much of the likelihood under one light falls on each colour a band
// may be, over every way of reading the bands, for each band as found: a band
// that alone looks like two colours may be settled by the code's rules.
using ColourShares = std::vector<std::pair<Colour, double>>;

template <typename Shares>
auto entryOf(Shares& band, Colour colour)
{
    return std::find_if(band.begin(), band.end(), [&](const auto& entry) { return entry.first == colour; });
}

std::vector<ColourShares> bandSharesUnderOneLight(const std::vector<Decoding>& all, const UnderOneLight& oneLight,
                                                  const std::vector<std::vector<ColourGuess>>& guesses)
{
    const std::size_t n = guesses.size();
    std::vector<ColourShares> shares(n);
    for (const Decoding& d : all) {
        const double share = oneLight.share(d);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = d.reading.reversed ? n - 1 - k : k;
            const Colour colour = guesses[i][d.choice[k]].colour;
            ColourShares& band = shares[i];
            if (const auto same = entryOf(band, colour); same != band.end())
                same->second += share;
            else
                band.emplace_back(colour, share);
        }
    }
    return shares;
}

double shareOf(const ColourShares& band, Colour colour)
{
    const auto entry = entryOf(band, colour);
    return entry == band.end() ? 0.0 : entry->second;
}

// The colour other than `colour` with the largest share; `otherwise` where
// every reading gives the band `colour`.
Colour runnerUp(const ColourShares& band, Colour colour, Colour otherwise)
{
    double largest = 0;
    for (const auto& [other, share] : band)
        if (other != colour && share > largest) {
            largest = share;
            otherwise = other;
        }
    return otherwise;
}

// From a straightened strip's pixels to the photo's.
struct StripToPhoto {
    const cv::Mat& toPhoto; // the strip's affine map into the working copy
    double scale;           // of the working copy to the photo

    Point operator()(double x, double y) const
    {
        const double px = toPhoto.at<double>(0, 0) * x + toPhoto.at<double>(0, 1) * y + toPhoto.at<double>(0, 2);
        const double py = toPhoto.at<double>(1, 0) * x + toPhoto.at<double>(1, 1) * y + toPhoto.at<double>(1, 2);
        return Point{px / scale, py / scale};
    }
};

// The bands of one body as found, what each may be, each colour's share of
// every way of reading them under one light, and where they lie in the photo.
struct BodyBands {
    const std::vector<Band>& found;
    const std::vector<std::vector<ColourGuess>>& guesses;
    const std::vector<ColourShares>& shares;
    StripToPhoto inPhoto;
    float width; // of the body, across which each band is drawn
};

// A decoding as the reader reports it, each band with its place in the photo;
// `likelihood` is the decoding's share among all of them, and `underOneLight`
// its share with every band seen under one light.
PhotoReading reported(const Decoding& decoding, double likelihood, double underOneLight, const BodyBands& bands)
{
    const std::size_t n = bands.found.size();
    PhotoReading reading;
    reading.reading = decoding.reading;
    reading.likelihood = likelihood;
    reading.confidence = underOneLight;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = decoding.reading.reversed ? n - 1 - k : k;
        const auto& guess = bands.guesses[i];
        const std::size_t pick = decoding.choice[k];
        const Band& band = bands.found[i];
        BandSeen seen;
        seen.colour = guess[pick].colour;
        seen.second = runnerUp(bands.shares[i], seen.colour, guess[pick == 0 ? 1 : 0].colour);
        seen.confidence = shareOf(bands.shares[i], seen.colour);
        seen.share = guess[pick].share;
        const double middle = (band.from + band.to) / 2.0;
        seen.from = bands.inPhoto(middle, 0);
        seen.to = bands.inPhoto(middle, bands.width);
        seen.lab = {band.lab[0], band.lab[1], band.lab[2]};
        reading.bands.push_back(seen);
    }
    const double doubt = weakestBand(reading.bands) * (n == 3 ? kThreeBandDoubt : 1.0);
    reading.likelihood *= doubt;
    reading.confidence *= doubt;
    return reading;
}

// A box that runs past the body's end may take the cap's edge or a lead's
// shadow for one band more. Where the likeliest reading's fourth band is
// metal and stands apart from the bands before it (the widest gap lies
// before it), that band is the tolerance band of four, and what lies beyond
// it was never printed: the four bands as found, without those beyond;
// nothing where the bands do not look so.
std::optional<std::vector<Band>> withoutBandsBeyondTheTolerance(const std::vector<Band>& found, const Decoding& likeliest)
{
    constexpr std::size_t kFour = 4;
    const colorcode::Reading& reading = likeliest.reading;
    if (found.size() <= kFour || !isMetal(reading.colours[kFour - 1]))
        return std::nullopt;
    if (afterTheWidestGap(inReadingOrder(found, reading.reversed)) != kFour - 1)
        return std::nullopt;
    const auto first = reading.reversed ? found.end() - long(kFour) : found.begin();
    return std::vector<Band>(first, first + long(kFour));
}

} // namespace

bool usualTolerance(const colorcode::Reading& reading)
{
    if (reading.bandCount() == 4)
        return reading.tolerance == 500 || reading.tolerance == 1000;
    if (reading.bandCount() >= 5)
        return reading.tolerance == 100 || reading.tolerance == 200;
    return false;
}

bool isMetal(Colour c)
{
    return c == Colour::Dorado || c == Colour::Plateado;
}

PhotoResult decodeBands(const std::vector<Band>& found, const cv::Mat& toPhoto, const Body& body, double scale)
{
    const StripToPhoto inPhoto{toPhoto, scale};
    PhotoResult result;
    result.axisFrom = inPhoto(0, body.width / 2);
    result.axisTo = inPhoto(body.length, body.width / 2);
    if (found.size() < 3 || found.size() > kMostBands) {
        result.problem = found.size() < 3 ? kBandsNotTold
                                          : "Se ven demasiadas franjas: trace una línea a lo largo del cuerpo del resistor.";
        return result;
    }
    std::vector<std::vector<ColourGuess>> guesses;
    for (const Band& band : found)
        guesses.push_back(coloursItMayBe(band.lab));
    const std::vector<Decoding> all = decodings(found, guesses);
    if (all.empty()) {
        result.problem = "Los colores que se ven no forman ningún valor del código: trace una línea a lo largo del cuerpo.";
        return result;
    }
    if (const auto four = withoutBandsBeyondTheTolerance(found, all.front())) {
        PhotoResult withoutThem = decodeBands(*four, toPhoto, body, scale);
        if (!withoutThem.readings.empty())
            return withoutThem;
    }
    double total = 0;
    for (const Decoding& d : all)
        total += std::exp(d.score - all.front().score);
    const UnderOneLight oneLight(all);
    const std::vector<ColourShares> bandShares = bandSharesUnderOneLight(all, oneLight, guesses);
    const BodyBands bodyBands{found, guesses, bandShares, inPhoto, body.width};
    for (std::size_t r = 0; r < all.size() && result.readings.size() < 2; ++r) {
        if (!result.readings.empty() && result.readings.front().reading.value == all[r].reading.value)
            continue;
        const double likelihood = std::exp(all[r].score - all.front().score) / total;
        result.readings.push_back(reported(all[r], likelihood, oneLight.share(all[r]), bodyBands));
    }
    return result;
}

} // namespace vision
