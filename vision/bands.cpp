#include "vision/bands.h"

#include "vision/workingcopy.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vision {
namespace {

// The usual a, b of bodies, seen as if they set the exposure: the means over
// the development photos (fixtures left out) of 59 beige, 29 blue and 8
// light-blue bodies. A band on a beige body is moved by kBodyTint of its
// body's distance from the usual beige: most of that distance is the
// light's, the rest the maker's paint. Each camera's photos read with the
// colour classes measured on the other cameras' alone (`bench_photos
// --by-camera --turned`) read about 70 % exact at three quarters, 64 % at a
// half; at 0.9, 72 %, but a black band drawn on a yellower beige then reads
// brown. Those figures are good to several points: a photo merely saved
// again as JPEG reads differently often enough to move them that much.
constexpr std::array<float, 2> kUsualBeige{8.6f, 11.8f};
constexpr std::array<float, 2> kUsualBlue{-0.2f, -25.1f};
constexpr std::array<float, 2> kUsualLightBlue{-7.0f, -14.7f};
constexpr float kBodyTint = 0.75f;

struct BandThresholds {
    float contrast; // ΔE from the body from which a column may be band
    float peak;     // … and that a band must reach somewhere
};
constexpr BandThresholds kClearBands{8.0f, 12.0f};
// A gold band on a beige body is hardly darker than the body: where fewer
// than four clear bands stand, more are looked for again with these.
constexpr BandThresholds kFaintBands{5.0f, 7.0f};
constexpr float kLitBody = 40.0f; // L of a body lit well enough for those
// A body is lengthened to where its colour ends, within this many times its
// first box's length. A pixel within kFitNear of the body's colour is body; a
// column is body where kFitShare of its middle (kFitCore of the width) is;
// runs of body columns are joined over bands up to kFitGap of the width.
constexpr float kFitSearchLength = 2.0f;
constexpr float kFitCore = 0.7f; // the middle of the width, wider than a lead
constexpr float kFitNear = 12.0f;
constexpr float kFitShare = 0.5f;
constexpr float kFitGap = 0.6f;
constexpr int kGrainWidths = 25; // a body's length holds this many widths of the smoothing along it
// Bands are printed alike: a band more than this many times as wide as
// another on the same body is a shadow, a cap or the background read as one.
constexpr int kUnevenBands = 3;
constexpr float kBodyNear = 8.0f;              // ΔE within which a column has the body's colour
constexpr std::size_t kBodyColourSamples = 96; // columns tried as the body's colour

// The body turned to lie along the x axis: `length` columns, `width` rows.
cv::Mat straightened(const cv::Mat& lab, const Body& body)
{
    const cv::Point2f across(-body.along.y, body.along.x);
    const cv::Point2f origin = body.center - body.along * (body.length / 2) - across * (body.width / 2);
    const std::array<cv::Point2f, 3> source{origin, origin + body.along * body.length, origin + across * body.width};
    const std::array<cv::Point2f, 3> target{cv::Point2f(0, 0), cv::Point2f(body.length, 0), cv::Point2f(0, body.width)};
    const cv::Mat transform = cv::getAffineTransform(source.data(), target.data());
    cv::Mat strip;
    cv::warpAffine(lab, strip, transform, cv::Size(std::max(1, int(body.length)), std::max(1, int(body.width))),
                   cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return strip;
}

// The rows of the strip that cross the body: where the colour changes most
// along the axis (the bands do that; background and shadow do not), the
// middle of them.
struct Rows {
    int top = 0;
    int bottom = 0;
};

Rows bodyRows(const cv::Mat& strip)
{
    // Smoothed along the axis, a band's edges stay steps of the same height,
    // while the grain of paper, cloth or wood beside the body averages away.
    cv::Mat smooth;
    cv::blur(strip, smooth, cv::Size(std::max(3, strip.cols / kGrainWidths) | 1, 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    std::vector<double> variation(std::size_t(strip.rows), 0.0);
    for (int y = 0; y < strip.rows; ++y) {
        double total = 0;
        for (int x = 1; x < strip.cols; ++x)
            total += deltaE(smooth.at<cv::Vec3f>(y, x), smooth.at<cv::Vec3f>(y, x - 1));
        variation[std::size_t(y)] = total;
    }
    const double most = *std::max_element(variation.begin(), variation.end());
    int top = 0;
    while (top < strip.rows - 1 && variation[std::size_t(top)] < 0.5 * most)
        ++top;
    int bottom = strip.rows - 1;
    while (bottom > top && variation[std::size_t(bottom)] < 0.5 * most)
        --bottom;
    const int quarter = (bottom - top) / 4;
    return {top + quarter, std::max(top + quarter + 1, bottom - quarter + 1)};
}

// The median colour of a block of the strip, its brightest fifth (glare) left out.
cv::Vec3f medianColour(const cv::Mat& strip, Rows rows, int fromColumn, int toColumn)
{
    std::vector<cv::Vec3f> pixels;
    pixels.reserve(std::size_t(std::max(0, rows.bottom - rows.top) * std::max(0, toColumn - fromColumn)));
    for (int y = rows.top; y < rows.bottom; ++y)
        for (int x = fromColumn; x < toColumn; ++x)
            pixels.push_back(strip.at<cv::Vec3f>(y, x));
    if (pixels.empty())
        return {};
    // The darkest four fifths, in no order: a median needs no more.
    const std::size_t kept = std::max<std::size_t>(1, pixels.size() * 4 / 5);
    std::nth_element(pixels.begin(), pixels.begin() + long(kept - 1), pixels.end(),
                     [](const auto& a, const auto& b) { return a[0] < b[0]; });
    pixels.resize(kept);
    cv::Vec3f median;
    std::vector<float> values(kept);
    for (int c = 0; c < 3; ++c) {
        std::transform(pixels.begin(), pixels.end(), values.begin(), [c](const cv::Vec3f& p) { return p[c]; });
        std::nth_element(values.begin(), values.begin() + long(kept / 2), values.end());
        median[c] = values[kept / 2];
    }
    return median;
}

// A colour as it would look had the photo been exposed so that the body has
// a set brightness: the light's strength varies from photo to photo far more
// than its colour, and a band's lightness and chroma both follow it.
cv::Vec3f exposedLikeTheBody(const cv::Vec3f& lab, const cv::Vec3f& body)
{
    constexpr double kBodyLuminance = 0.2; // Y, on a scale where white is 1
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    const auto inverse = [&](double t) { return t * t * t > kEpsilon ? t * t * t : (116.0 * t - 16.0) / kKappa; };
    const auto forward = [&](double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; };
    const auto luminance = [&](double lightness) { return inverse((lightness + 16.0) / 116.0); };
    const double gain = kBodyLuminance / std::max(luminance(body[0]), 1e-3);
    const double fy = (lab[0] + 16.0) / 116.0;
    const double x = gain * inverse(fy + lab[1] / 500.0);
    const double y = gain * inverse(fy);
    const double z = gain * inverse(fy - lab[2] / 200.0);
    return {float(116.0 * forward(y) - 16.0), float(500.0 * (forward(x) - forward(y))), float(200.0 * (forward(y) - forward(z)))};
}

// Carbon-film bodies are beige from every maker, so what tints a beige body
// is the light, and it tints the bands as much: a band on a beige body is
// moved back by part of how far its body stands from the usual beige. Blue
// bodies differ too much between makers for that.
cv::Vec3f againstTheUsualBody(cv::Vec3f band, const cv::Vec3f& body)
{
    const auto away = [&](const std::array<float, 2>& usual) { return std::hypot(body[1] - usual[0], body[2] - usual[1]); };
    if (away(kUsualBlue) < away(kUsualBeige) || away(kUsualLightBlue) < away(kUsualBeige))
        return band;
    band[1] += kBodyTint * (kUsualBeige[0] - body[1]);
    band[2] += kBodyTint * (kUsualBeige[1] - body[2]);
    return band;
}

// The body's own colour: the colour most of the columns share.
cv::Vec3f bodyColour(const std::vector<cv::Vec3f>& profile)
{
    // Every column against every other grows with the square of the body's
    // length; a few dozen columns spread over it find the commonest colour as well.
    const auto near = [](const cv::Vec3f& a, const cv::Vec3f& b) {
        const cv::Vec3f d = a - b;
        return d.dot(d) < kBodyNear * kBodyNear;
    };
    const std::size_t step = std::max<std::size_t>(1, profile.size() / kBodyColourSamples);
    std::size_t best = 0;
    int bestCount = -1;
    for (std::size_t i = profile.size() / 10; i < profile.size() * 9 / 10; i += step) {
        const int count = int(std::count_if(profile.begin(), profile.end(), [&](const auto& other) { return near(profile[i], other); }));
        if (count > bestCount) {
            bestCount = count;
            best = i;
        }
    }
    cv::Vec3f sum;
    int n = 0;
    for (const auto& other : profile)
        if (near(profile[best], other)) {
            sum += other;
            ++n;
        }
    return n ? sum / float(n) : profile[best];
}

std::vector<cv::Vec3f> profileOf(const cv::Mat& strip, Rows rows)
{
    std::vector<cv::Vec3f> profile;
    for (int x = 0; x < strip.cols; ++x)
        profile.push_back(medianColour(strip, rows, x, x + 1));
    return profile;
}

// The straightened body as the bands are split from it: glare smoothed away,
// the rows that cross the body, the body's own colour, and how far each
// column stands from it.
struct Profile {
    cv::Mat strip;
    Rows rows;
    cv::Vec3f body;
    std::vector<float> contrast; // ΔE from the body, by column; 0 at the ends
    int edge = 0;                // columns at each end that mix with the background
};

std::optional<Profile> profileOfBody(const cv::Mat& smoothed)
{
    Profile profile;
    profile.strip = smoothed;
    profile.rows = bodyRows(profile.strip);
    const std::vector<cv::Vec3f> colours = profileOf(profile.strip, profile.rows);
    if (colours.size() < 8)
        return std::nullopt;
    profile.body = bodyColour(colours);
    profile.edge = std::max(1, profile.strip.cols / 25); // the rounded ends mix with the background
    profile.contrast.assign(colours.size(), 0.0f);
    for (std::size_t x = std::size_t(profile.edge); x + std::size_t(profile.edge) < colours.size(); ++x)
        profile.contrast[x] = deltaE(colours[x], profile.body);
    return profile;
}

std::vector<Band> splitBands(const Profile& profile, BandThresholds thresholds)
{
    const cv::Mat& strip = profile.strip;
    const std::vector<float>& contrast = profile.contrast;
    const int edge = profile.edge;
    // Runs of band columns; close gaps of a column or two, drop slivers and
    // runs that never stand out clearly.
    const int gap = std::max(1, strip.cols / 100);
    const int narrowest = std::max(2, strip.cols / 60);
    const cv::Vec3f body = exposedLikeTheBody(profile.body, profile.body);
    std::vector<Band> bands;
    for (int x = 0; x < strip.cols;) {
        if (contrast[std::size_t(x)] <= thresholds.contrast) {
            ++x;
            continue;
        }
        int end = x;
        float peak = 0;
        while (end < strip.cols) {
            int next = end;
            while (next < strip.cols && contrast[std::size_t(next)] > thresholds.contrast)
                peak = std::max(peak, contrast[std::size_t(next++)]);
            int after = next;
            while (after < strip.cols && after - next <= gap && contrast[std::size_t(after)] <= thresholds.contrast)
                ++after;
            end = next;
            if (after < strip.cols && after - next <= gap && contrast[std::size_t(after)] > thresholds.contrast)
                end = after;
            else
                break;
        }
        const bool atAnEnd = x <= edge + 1 || end >= strip.cols - edge - 1; // a cap's edge, not a band
        if (end - x >= narrowest && peak >= thresholds.peak && !atAnEnd) {
            // Its middle third: out of focus, or crossed a little askew, a
            // band's edges mix with the body (a black band's edges look brown).
            const int inset = (end - x) / 3;
            const cv::Vec3f seen = medianColour(strip, profile.rows, x + inset, std::max(x + inset + 1, end - inset));
            bands.push_back({x, end, againstTheUsualBody(exposedLikeTheBody(seen, profile.body), body), peak});
        }
        x = end + 1;
    }
    return bands;
}

// The widest run of columns that stand out from the body, gaps of a column
// or two closed; the ends included.
std::pair<int, int> widestRun(const Profile& profile, float threshold)
{
    const std::vector<float>& contrast = profile.contrast;
    const int n = int(contrast.size());
    const int gap = std::max(1, n / 100);
    std::pair<int, int> widest{0, -1};
    int from = -1, last = -1;
    for (int x = 0; x < n; ++x) {
        if (contrast[std::size_t(x)] <= threshold)
            continue;
        if (from < 0 || x - last > gap + 1)
            from = x;
        last = x;
        if (last - from > widest.second - widest.first)
            widest = {from, last};
    }
    return widest;
}

// The run of `share` around `centre` where it stays at least `least`,
// stepping over dips no longer than `gap` (the bands, across a body).
std::pair<int, int> runAround(const std::vector<float>& share, int centre, float least, int gap)
{
    const auto reach = [&](int direction) {
        int last = centre;
        for (int i = centre; i >= 0 && i < int(share.size()) && std::abs(i - last) <= gap; i += direction)
            if (share[std::size_t(i)] >= least)
                last = i;
        return last;
    };
    return {reach(-1), reach(1)};
}

// How much of each column of `core` lies near `colour`.
std::vector<float> shareNear(const cv::Mat& core, const cv::Vec3f& colour)
{
    std::vector<float> columns(std::size_t(core.cols), 0.0f);
    for (int y = 0; y < core.rows; ++y)
        for (int x = 0; x < core.cols; ++x)
            columns[std::size_t(x)] += deltaE(core.at<cv::Vec3f>(y, x), colour) < kFitNear ? 1.0f / float(core.rows) : 0.0f;
    return columns;
}

// The columns around the middle of a strip `width` wide where the middle of
// its width holds `colour`, stepping over the bands.
std::pair<int, int> runOfColourAroundTheMiddle(const cv::Mat& strip, float width, const cv::Vec3f& colour)
{
    const int coreRows = std::clamp(int(width * kFitCore), 1, strip.rows);
    const int coreTop = (strip.rows - coreRows) / 2;
    const std::vector<float> columns = shareNear(strip.rowRange(coreTop, coreTop + coreRows), colour);
    const int gap = std::max(2, int(width * kFitGap));
    return runAround(columns, strip.cols / 2, kFitShare, gap);
}

// In a dim photo every colour lies closer to every other: a faint band on a
// body darker than kLitBody is looked for with thresholds lowered as much,
// down to half.
BandThresholds faintFor(const cv::Vec3f& body)
{
    const float dim = std::clamp(body[0] / kLitBody, 0.5f, 1.0f);
    return {kFaintBands.contrast * dim, kFaintBands.peak * dim};
}

// Two or three clear bands, and faint ones apart from them that make four:
// gold bands, as multiplier and tolerance, are often hardly darker than a
// beige body. At the low threshold, clear bands close together may merge,
// so only the faint runs that touch no clear band are taken, the ones that
// stand out most first.
std::vector<Band> withFaintOnesToFour(std::vector<Band> clear, const std::vector<Band>& faint)
{
    std::vector<Band> apartFromClear;
    for (const Band& candidate : faint)
        if (std::none_of(clear.begin(), clear.end(), [&](const Band& band) { return candidate.from <= band.to && band.from <= candidate.to; }))
            apartFromClear.push_back(candidate);
    if (clear.size() + apartFromClear.size() < 4)
        return clear;
    std::stable_sort(apartFromClear.begin(), apartFromClear.end(), [](const Band& a, const Band& b) { return a.peak > b.peak; });
    clear.insert(clear.end(), apartFromClear.begin(), apartFromClear.begin() + long(4 - clear.size()));
    std::sort(clear.begin(), clear.end(), [](const Band& a, const Band& b) { return a.from < b.from; });
    return clear;
}

} // namespace

// The body turned to lie along the x axis with glare smoothed away: glare
// sparkles in specks a few pixels wide; left in, they would vary more along
// the axis than any band and brighten every colour.
cv::Mat smoothedStrip(const cv::Mat& lab, const Body& body)
{
    cv::Mat strip;
    cv::medianBlur(straightened(lab, body), strip, 5);
    return strip;
}

// The body as far as its own colour goes. A box found through the
// foreground may stop at an outer band where the body's colour is close to
// the background's, or run on into a background of a colour near its own.
// One strip, kFitSearchLength times the box's length, gives the body's
// colour, how far it goes, and the fitted body's own strip.
StraightBody fittedToItsColour(const cv::Mat& lab, const Body& found)
{
    Body search = found;
    search.length = found.length * kFitSearchLength;
    const cv::Mat strip = smoothedStrip(lab, search);
    const int foundFrom = std::clamp(int((strip.cols - found.length) / 2), 0, strip.cols - 1);
    const int foundTo = std::clamp(int((strip.cols + found.length) / 2), foundFrom + 1, strip.cols);
    const StraightBody asFound{found, strip.colRange(foundFrom, foundTo)};
    const std::optional<Profile> profile = profileOfBody(asFound.strip);
    if (!profile)
        return asFound;
    // Only ever longer: the caps' shading and glare may leave their colour.
    const auto [bodyLeft, bodyRight] = runOfColourAroundTheMiddle(strip, found.width, profile->body);
    const int left = std::min(bodyLeft, foundFrom);
    const int right = std::max(bodyRight, foundTo - 1);
    Body fitted = found;
    fitted.length = float(right - left + 1);
    fitted.center = found.center + found.along * ((left + right + 1 - strip.cols) / 2.0f);
    if (fitted.length / std::max(1.0f, fitted.width) > kMostElongated)
        return asFound;
    return {fitted, strip.colRange(left, right + 1)};
}

bool evenlyWide(const std::vector<Band>& bands)
{
    if (bands.empty())
        return true;
    const auto width = [](const Band& band) { return band.to - band.from; };
    const auto narrower = [&](const Band& a, const Band& b) { return width(a) < width(b); };
    const auto [narrowest, widest] = std::minmax_element(bands.begin(), bands.end(), narrower);
    return width(*widest) <= kUnevenBands * std::max(1, width(*narrowest));
}

// The bands that stand out clearly; where only two or three do, faint ones
// apart from them that make four.
BandsFound bandsOf(const cv::Mat& strip)
{
    const std::optional<Profile> profile = profileOfBody(strip);
    if (!profile)
        return {};
    std::vector<Band> bands = splitBands(*profile, kClearBands);
    if (bands.size() == 2 || bands.size() == 3)
        bands = withFaintOnesToFour(std::move(bands), splitBands(*profile, faintFor(profile->body)));
    BandsFound found{std::move(bands), widestRun(*profile, kClearBands.contrast), {0, -1}};
    if (found.bands.size() > kMostBands)
        found.ownColour = runOfColourAroundTheMiddle(strip, float(strip.rows), profile->body);
    return found;
}

} // namespace vision
