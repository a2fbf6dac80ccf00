#include "vision/reader.h"

#include "vision/colourclasses.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace vision {
namespace {

using colorcode::Colour;

constexpr int kWorkingSide = 640;      // photos are read at most this large
constexpr int kSmallestSide = 24;      // smaller than this, nothing can be seen
// The light is balanced by shades of grey: each channel's mean of this power.
// A dim photo is brought up to kDimmestLevel, so that its bands stand out from
// the body by as much as in a photo well lit.
constexpr double kBalanceNorm = 6.0;
constexpr double kDimmestLevel = 0.45;
// The usual a, b of bodies, seen as if they set the exposure: the means over
// the development photos (fixtures left out) of 59 beige, 29 blue and 8
// light-blue bodies. A band on a beige body is moved by kBodyTint of its
// body's distance from the usual beige.
constexpr std::array<float, 2> kUsualBeige{8.6f, 11.8f};
constexpr std::array<float, 2> kUsualBlue{-0.2f, -25.1f};
constexpr std::array<float, 2> kUsualLightBlue{-7.0f, -14.7f};
constexpr float kBodyTint = 0.5f;
struct BandThresholds {
    float contrast; // ΔE from the body from which a column may be band
    float peak;     // … and that a band must reach somewhere
};
constexpr BandThresholds kClearBands{8.0f, 12.0f};
// A gold band on a beige body is hardly darker than the body: where fewer
// than four clear bands stand, more are looked for again with these.
constexpr BandThresholds kFaintBands{5.0f, 7.0f};
constexpr float kLitBody = 40.0f; // L of a body lit well enough for those
// A body found through its bands alone is this much longer than they span:
// the caps lie beyond the outer bands, and the profile needs body on both sides.
constexpr float kBandsAloneStretch = 1.4f;
constexpr float kLoneBandToBody = 2.5f; // a body's length for the width of a band across it
// Three bands read from a photo are more often four with the tolerance band
// missed (it is the faintest) than a resistor of three.
constexpr double kThreeBandDoubt = 0.8;
// Four-band parts are nearly all of E12: 72 of the 77 four-band development
// photos (fixtures left out). Five-band parts of 1 % come in E24 and E96
// values as often, so the prior is for four bands alone, and mild.
constexpr double kCommonestSeries = 0.7;
constexpr double kUsualTolerance = 1.0; // score for a tolerance usual for the band count
// Two bands of one colour on one body are one paint under one light: of 78
// such pairs on the development photos, 76 looked within this of each other
// and the other two more than half as far again apart. Gold and silver are
// left out: how they shine depends on where the light is.
constexpr double kSameColourApart = 10.0;
constexpr double kUnlikeSameColours = 1.0; // score lost for each pair further apart
// A body is lengthened to where its colour ends, within this many times its
// first box's length. A pixel within kFitNear of the body's colour is body; a
// column is body where kFitShare of its middle (kFitCore of the width) is;
// runs of body columns are joined over bands up to kFitGap of the width.
constexpr float kFitSearchLength = 2.0f;
constexpr float kFitCore = 0.7f; // the middle of the width, wider than a lead
constexpr float kFitNear = 12.0f;
constexpr float kFitShare = 0.5f;
constexpr float kFitGap = 0.6f;
constexpr double kSolidFill = 0.45; // share of its box a body's part fills
constexpr double kBackgroundShare = 0.3; // a colour covering this much of the photo is background
constexpr std::size_t kThickCoresTried = 3; // thick parts of the foreground read as bodies
constexpr std::size_t kBodiesTried = 6;     // candidate bodies read before the likeliest is chosen
// A photo cropped to its resistor holds its body about this much of its
// length and width.
constexpr float kCroppedBodyLength = 0.9f;
constexpr float kCroppedBodyWidth = 0.7f;
// A body shorter than this in the working copy of a larger photo is read
// again from the photo's own pixels, with this much of its size around it:
// short enough that the closer look sees it about twice as large.
constexpr float kZoomBelow = 110.0f;
constexpr int kZoomMargin = 1;
constexpr int kGrainWidths = 25; // a body's length holds this many widths of the smoothing along it
constexpr float kMostElongated = 9.0f; // a body's length for its width, at most
constexpr float kAlikeBodies = 0.6f; // the smaller of two resistors' boxes, as a share of the larger
// Bands are printed alike: a band more than this many times as wide as
// another on the same body is a shadow, a cap or the background read as one.
constexpr int kUnevenBands = 3;
constexpr float kWidestBand = 0.3f; // of a box's length: a run of columns any wider is a body, not a band
constexpr float kBodyNear = 8.0f;                 // ΔE within which a column has the body's colour
constexpr std::size_t kBodyColourSamples = 96;    // columns tried as the body's colour

struct Body {
    cv::Point2f center;
    cv::Point2f along; // unit vector along the axis
    float length = 0;
    float width = 0;
};

struct Band {
    int from = 0; // columns of the straightened body
    int to = 0;
    cv::Vec3f lab;
    float peak = 0; // its largest ΔE from the body
};

// The picture as floating-point RGB in 0 … 1, at most kWorkingSide on its
// longer side, with the light balanced so that the photo averages to grey,
// at least as bright as kDimmestLevel.
cv::Mat workingCopy(const RgbImage& image, double& scale)
{
    const cv::Mat wrapped(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.pixels), image.stride);
    scale = std::min(1.0, double(kWorkingSide) / std::max(image.width, image.height));
    cv::Mat small;
    cv::resize(wrapped, small, cv::Size(), scale, scale, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Mat rgb;
    small.convertTo(rgb, CV_32FC3, 1.0 / 255.0);
    std::vector<cv::Mat> channels;
    cv::split(rgb, channels);
    std::array<double, 3> mean{};
    for (int c = 0; c < 3; ++c) {
        cv::Mat powered;
        cv::pow(channels[std::size_t(c)], kBalanceNorm, powered);
        mean[std::size_t(c)] = std::pow(cv::mean(powered)[0], 1.0 / kBalanceNorm);
    }
    const double level = std::max(kDimmestLevel, (mean[0] + mean[1] + mean[2]) / 3.0);
    for (int c = 0; c < 3; ++c)
        channels[std::size_t(c)] *= level / std::max(mean[std::size_t(c)], 1e-3);
    cv::merge(channels, rgb);
    cv::min(rgb, 1.0, rgb);
    return rgb;
}

cv::Mat toLab(const cv::Mat& rgb)
{
    cv::Mat lab;
    cv::cvtColor(rgb, lab, cv::COLOR_RGB2Lab);
    return lab;
}

float squaredDistance(const cv::Vec3f& a, const cv::Vec3f& b)
{
    const cv::Vec3f d = a - b;
    return d.dot(d);
}

float deltaE(const cv::Vec3f& a, const cv::Vec3f& b)
{
    return std::sqrt(squaredDistance(a, b));
}

bool hasColour(const cv::Mat& lab)
{
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    cv::Mat chroma;
    cv::magnitude(channels[1], channels[2], chroma);
    cv::Mat coloured = chroma > 6.0f;
    // A small resistor in a large photo of grey may be all the colour there is.
    return std::size_t(cv::countNonZero(coloured)) > lab.total() / 20000;
}

cv::Vec3f sample(const cv::Mat& samples, int i)
{
    return samples.at<cv::Vec3f>(i);
}

// Where grouping starts: the mean colour, then again and again the sample
// farthest from every start so far. A colour apart from the rest starts a
// group of its own however few samples it has (a light box's dark rim in a
// photo's border); a random start missed it or not with the pixels sampled,
// and a photo turned or saved again read differently.
std::vector<cv::Vec3f> farthestFirst(const cv::Mat& samples, int clusters)
{
    cv::Vec3f mean(0, 0, 0);
    for (int i = 0; i < samples.rows; ++i)
        mean += sample(samples, i);
    std::vector<cv::Vec3f> starts{mean / float(samples.rows)};
    std::vector<float> nearest(std::size_t(samples.rows), std::numeric_limits<float>::max());
    while (true) {
        for (int i = 0; i < samples.rows; ++i)
            nearest[std::size_t(i)] = std::min(nearest[std::size_t(i)], squaredDistance(sample(samples, i), starts.back()));
        if (int(starts.size()) == clusters)
            return starts;
        starts.push_back(sample(samples, int(std::max_element(nearest.begin(), nearest.end()) - nearest.begin())));
    }
}

// Each sample's nearest start, as the labels k-means begins from.
cv::Mat nearestOf(const cv::Mat& samples, const std::vector<cv::Vec3f>& starts)
{
    cv::Mat labels(samples.rows, 1, CV_32S);
    for (int i = 0; i < samples.rows; ++i) {
        const auto closer = [&](const cv::Vec3f& a, const cv::Vec3f& b) {
            return squaredDistance(sample(samples, i), a) < squaredDistance(sample(samples, i), b);
        };
        labels.at<int>(i) = int(std::min_element(starts.begin(), starts.end(), closer) - starts.begin());
    }
    return labels;
}

// The colours of `samples` (one Lab colour a row) in `clusters` groups, each
// group's centre with its share of the samples.
std::vector<std::pair<cv::Vec3f, double>> colourGroups(const cv::Mat& samples, int clusters)
{
    clusters = std::min(clusters, samples.rows);
    if (clusters < 1)
        return {};
    cv::Mat labels = nearestOf(samples, farthestFirst(samples, clusters));
    cv::Mat centres;
    cv::kmeans(samples, clusters, labels, cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 1,
               cv::KMEANS_USE_INITIAL_LABELS, centres);
    std::vector<std::pair<cv::Vec3f, double>> groups{std::size_t(clusters)};
    for (int k = 0; k < clusters; ++k)
        groups[std::size_t(k)].first = cv::Vec3f(centres.at<float>(k, 0), centres.at<float>(k, 1), centres.at<float>(k, 2));
    for (int i = 0; i < labels.rows; ++i)
        groups[std::size_t(labels.at<int>(i))].second += 1.0 / labels.rows;
    return groups;
}

// Every `step`th pixel of the photo that lies within `margin` of its border
// (all of them for a margin of half the photo or more), one colour a row.
cv::Mat sampled(const cv::Mat& lab, int step, int margin)
{
    cv::Mat samples;
    for (int y = 0; y < lab.rows; y += step)
        for (int x = 0; x < lab.cols; x += step)
            if (x < margin || y < margin || x >= lab.cols - margin || y >= lab.rows - margin)
                samples.push_back(cv::Mat(1, 3, CV_32F, const_cast<float*>(&lab.at<cv::Vec3f>(y, x)[0])));
    return samples;
}

// How far each pixel is from the background: the colours of the photo's
// border, and any colour that covers much of the photo (a light box's panel
// is framed by its dark rim).
cv::Mat distanceFromBackground(const cv::Mat& lab)
{
    const int margin = std::max(2, std::min(lab.cols, lab.rows) / 25);
    std::vector<cv::Vec3f> centres;
    for (const auto& [centre, share] : colourGroups(sampled(lab, 2, margin), 4))
        centres.push_back(centre);
    const int everywhere = std::max(lab.cols, lab.rows);
    for (const auto& [centre, share] : colourGroups(sampled(lab, 4, everywhere), 4))
        if (share >= kBackgroundShare)
            centres.push_back(centre);
    cv::Mat distance(lab.size(), CV_32F);
    for (int y = 0; y < lab.rows; ++y) {
        const cv::Vec3f* pixel = lab.ptr<cv::Vec3f>(y);
        float* nearest = distance.ptr<float>(y);
        for (int x = 0; x < lab.cols; ++x) {
            float least = std::numeric_limits<float>::max();
            for (const cv::Vec3f& centre : centres) {
                const cv::Vec3f d = pixel[x] - centre;
                least = std::min(least, 0.5f * d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); // lightness counts for less
            }
            nearest[x] = std::sqrt(least);
        }
    }
    return distance;
}

cv::Mat opened(const cv::Mat& mask, int size)
{
    cv::Mat result;
    cv::morphologyEx(mask, result, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size | 1, size | 1}));
    return result;
}

cv::Mat closed(const cv::Mat& mask, int size)
{
    cv::Mat result;
    cv::morphologyEx(mask, result, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size | 1, size | 1}));
    return result;
}

// The connected parts of a mask: each pixel's part (0 for none) and each
// part's points, in one pass over the image.
struct Parts {
    cv::Mat labels;                              // CV_32S, 0 outside the mask
    std::vector<std::vector<cv::Point>> points;  // by label
};

Parts labelled(const cv::Mat& mask)
{
    Parts parts;
    cv::Mat stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, parts.labels, stats, centroids, 8, CV_32S);
    parts.points.resize(std::size_t(std::max(count, 1)));
    for (int label = 1; label < count; ++label) // no growing and copying while the points come in
        parts.points[std::size_t(label)].reserve(std::size_t(stats.at<int>(label, cv::CC_STAT_AREA)));
    for (int y = 0; y < mask.rows; ++y) {
        const int* row = parts.labels.ptr<int>(y);
        for (int x = 0; x < mask.cols; ++x)
            if (row[x] > 0)
                parts.points[std::size_t(row[x])].emplace_back(x, y);
    }
    return parts;
}

// The connected parts of a mask of at least `smallest` pixels, largest first.
std::vector<std::vector<cv::Point>> partsOf(const cv::Mat& mask, int smallest)
{
    std::vector<std::vector<cv::Point>> parts = labelled(mask).points;
    std::erase_if(parts, [&](const auto& part) { return int(part.size()) < std::max(smallest, 1); });
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return parts;
}

// The smallest rotated box around a part. A part's hull is that of its rows'
// ends, so only those go to OpenCV: a large part has a hundred thousand
// points, which cv::minAreaRect would sort, and a few hundred rows.
cv::RotatedRect boxAround(const std::vector<cv::Point>& part)
{
    if (part.empty())
        return {};
    const auto [lowest, highest] = std::minmax_element(part.begin(), part.end(), [](const cv::Point& a, const cv::Point& b) { return a.y < b.y; });
    const int top = lowest->y;
    std::vector<std::pair<int, int>> ends(std::size_t(highest->y - top + 1), {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    for (const cv::Point& p : part) {
        auto& [left, right] = ends[std::size_t(p.y - top)];
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    std::vector<cv::Point> outline;
    for (std::size_t row = 0; row < ends.size(); ++row)
        if (const auto [left, right] = ends[row]; left <= right) {
            outline.emplace_back(left, top + int(row));
            if (right != left)
                outline.emplace_back(right, top + int(row));
        }
    return cv::minAreaRect(outline);
}

bool holds(const cv::RotatedRect& box, cv::Point2f point)
{
    std::vector<cv::Point2f> corners(4);
    box.points(corners.data());
    return cv::pointPolygonTest(corners, point, false) >= 0;
}

// As long for its width as a resistor's body, leads left out.
bool shapedLikeABody(const cv::RotatedRect& box)
{
    const float elongation = std::max(box.size.width, box.size.height) / std::max(1.0f, std::min(box.size.width, box.size.height));
    return elongation >= 1.5f && elongation <= kMostElongated;
}

bool looksLikeABody(const cv::RotatedRect& box, std::size_t area)
{
    const double fill = double(area) / std::max(1.0, double(box.size.area()));
    return shapedLikeABody(box) && fill >= kSolidFill && std::min(box.size.width, box.size.height) >= 6;
}

// Bands close up into a solid block; the outline of a frame or an edge
// does not.
bool solidEnough(const std::vector<cv::Point>& part)
{
    return double(part.size()) >= kSolidFill * boxAround(part).size.area();
}

// How much of the cross-section through `at`, across the axis, is foreground.
double crossFill(const cv::Mat& mask, cv::Point2f at, cv::Point2f across, float halfWidth)
{
    int inside = 0;
    int total = 0;
    for (float s = -halfWidth; s <= halfWidth; s += 1.0f) {
        const cv::Point p(cvRound(at.x + across.x * s), cvRound(at.y + across.y * s));
        if (p.x < 0 || p.y < 0 || p.x >= mask.cols || p.y >= mask.rows)
            continue;
        ++total;
        inside += mask.at<std::uint8_t>(p) != 0;
    }
    return total ? double(inside) / total : 0.0;
}

// The box stretched or shrunk along its axis to where the body really ends:
// the bands often stand out more than the body, so the first box may hold
// only them. The body goes on while a good part of its cross-section is
// foreground; a lead is too thin to count.
cv::RotatedRect refinedAlongAxis(const cv::RotatedRect& box, const cv::Mat& mask)
{
    const bool wide = box.size.width >= box.size.height;
    const double angle = box.angle * CV_PI / 180.0;
    const cv::Point2f along = wide ? cv::Point2f(float(std::cos(angle)), float(std::sin(angle)))
                                   : cv::Point2f(float(-std::sin(angle)), float(std::cos(angle)));
    const cv::Point2f across(-along.y, along.x);
    const float halfWidth = std::min(box.size.width, box.size.height) / 2;
    const float limit = float(std::max(mask.cols, mask.rows));
    auto reach = [&](float direction) {
        float t = 0;
        int misses = 0;
        const int allowed = std::max(2, int(halfWidth / 3));
        for (float step = 0; step < limit; step += 1.0f) {
            const cv::Point2f at = box.center + along * (direction * step);
            if (at.x < 0 || at.y < 0 || at.x >= mask.cols || at.y >= mask.rows)
                break;
            if (crossFill(mask, at, across, halfWidth) >= 0.35) {
                t = step;
                misses = 0;
            } else if (++misses > allowed) {
                break;
            }
        }
        return t;
    };
    const float forward = reach(1.0f);
    const float backward = reach(-1.0f);
    if (forward + backward < 2 * halfWidth)
        return box;
    const cv::Point2f center = box.center + along * ((forward - backward) / 2);
    const float length = forward + backward;
    return cv::RotatedRect(center, cv::Size2f(length, 2 * halfWidth), float(std::atan2(along.y, along.x) * 180.0 / CV_PI));
}

// The thick parts of the foreground: a body is many times thicker than its
// leads, a wire or a printed line, so the pixels at least half as far from
// the edge of their part as its thickest point are bodies alone. Each core's
// box grows back to the body's width and along its axis to where it ends.
std::vector<cv::RotatedRect> thickCores(const cv::Mat& scaledDistance, int side)
{
    cv::Mat mask;
    const double otsu = cv::threshold(scaledDistance, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::threshold(scaledDistance, mask, std::max(2.0 * 8.0, otsu * 0.6), 255, cv::THRESH_BINARY);
    mask = closed(opened(mask, 3), std::max(3, side / 60));
    cv::Mat thickness;
    cv::distanceTransform(mask, thickness, cv::DIST_L2, 3);
    std::vector<cv::RotatedRect> boxes;
    for (const auto& part : partsOf(mask, side * side / 1500)) {
        float thickest = 0;
        for (const cv::Point& p : part)
            thickest = std::max(thickest, thickness.at<float>(p));
        std::vector<cv::Point> core;
        for (const cv::Point& p : part)
            if (thickness.at<float>(p) >= 0.5f * thickest)
                core.push_back(p);
        if (thickest < 3 || core.size() < 8)
            continue;
        const cv::RotatedRect axis = boxAround(core);
        cv::Size2f size = axis.size;
        (size.width >= size.height ? size.height : size.width) = 2 * thickest;
        const cv::RotatedRect box = refinedAlongAxis(cv::RotatedRect(axis.center, size, axis.angle), mask);
        if (shapedLikeABody(box))
            boxes.push_back(box);
        if (boxes.size() == kThickCoresTried)
            break;
    }
    return boxes;
}

// A single wide band close up lies across the body: the body it may belong
// to runs through it the other way, some times longer than the band, but
// no longer than the photo (a longer box only costs time).
cv::RotatedRect turnedAcross(const cv::RotatedRect& band, cv::Size photo)
{
    const float bandLength = std::max(band.size.width, band.size.height);
    const float bodyLength = std::min(kLoneBandToBody * bandLength, float(std::max(photo.width, photo.height)));
    const bool wide = band.size.width >= band.size.height;
    return cv::RotatedRect(band.center, cv::Size2f(bodyLength, bandLength), band.angle + (wide ? 90.0f : 0.0f));
}

// A body found through its bands alone reaches beyond the outer ones.
cv::RotatedRect reachingBeyond(cv::RotatedRect bands)
{
    (bands.size.width >= bands.size.height ? bands.size.width : bands.size.height) *= kBandsAloneStretch;
    return bands;
}

// A place a body may be. Close up, one band of a resistor has a body's shape
// too: where nothing reads along such a box, the body may run across it.
struct Candidate {
    cv::RotatedRect box;
    bool mayBeABand = false;
};

// Where the resistors' bodies may be: the likely places, largest first, and
// those read only where none of them reads.
struct CandidateBodies {
    std::vector<Candidate> likely;
    std::vector<Candidate> fallback;
};

// What stands out from the background, at two strengths: the bands stand
// out from any background most, the body around them less.
struct Masks {
    cv::Mat scaled; // the distance from the background, doubled, in 8 bits
    cv::Mat strong; // the bands, and anything as distinct
    cv::Mat loose;  // the bodies too, without what is thinner than a body
};

Masks standingOut(const cv::Mat& lab)
{
    Masks masks;
    distanceFromBackground(lab).convertTo(masks.scaled, CV_8U, 2.0);
    const int side = std::min(lab.cols, lab.rows);
    const double otsu = cv::threshold(masks.scaled, masks.strong, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::threshold(masks.scaled, masks.strong, std::max(otsu, 2.0 * 14.0), 255, cv::THRESH_BINARY);
    masks.strong = closed(opened(masks.strong, 3), side / 12);
    cv::threshold(masks.scaled, masks.loose, std::max(2.0 * 6.0, otsu * 0.4), 255, cv::THRESH_BINARY);
    // Leads, wires and printed lines are thinner than a body: opening drops them.
    masks.loose = closed(opened(masks.loose, std::max(3, side / 45)), std::max(3, side / 60));
    return masks;
}

// The loose part of a body's shape that holds most of a cluster of bands;
// the bands alone where there is none.
const std::vector<cv::Point>& bodyHolding(const std::vector<cv::Point>& bands, const Parts& looseParts, int smallest)
{
    std::map<int, int> shared;
    for (const cv::Point& p : bands)
        if (const int label = looseParts.labels.at<int>(p); label > 0)
            ++shared[label];
    const std::vector<cv::Point>* body = &bands;
    for (const auto& [label, count] : shared) {
        const auto& part = looseParts.points[std::size_t(label)];
        if (count > int(bands.size()) / 2 && int(part.size()) >= smallest && looksLikeABody(boxAround(part), part.size()))
            body = &part;
    }
    return *body;
}

// A place a body may be, with its size for ordering.
struct Found {
    double size;
    Candidate candidate;
    std::optional<cv::RotatedRect> crossways; // where the bands may be a single band
};

// Two clusters of bands on one body find that body twice: each body once,
// in the order found.
std::vector<Candidate> onceEach(const std::vector<Found>& found)
{
    std::vector<Candidate> candidates;
    for (const Found& entry : found) {
        const bool seen = std::any_of(candidates.begin(), candidates.end(),
                                      [&](const Candidate& earlier) { return holds(earlier.box, entry.candidate.box.center); });
        if (seen)
            continue;
        candidates.push_back(entry.candidate);
        if (entry.crossways)
            candidates.push_back({*entry.crossways});
    }
    return candidates;
}

// The resistors' bodies, largest first: the body is the part of the loose
// mask that holds a cluster of bands. A cluster that no part of a body's
// shape holds, nor closes up into a block, is only a fallback.
CandidateBodies candidateBodies(const cv::Mat& lab)
{
    const Masks masks = standingOut(lab);
    const int side = std::min(lab.cols, lab.rows);
    const int smallest = side * side / 600;
    std::vector<Found> found;
    CandidateBodies candidates;
    const Parts looseParts = labelled(masks.loose);
    for (const auto& bands : partsOf(masks.strong, smallest / 4)) {
        const std::vector<cv::Point>& body = bodyHolding(bands, looseParts, smallest);
        if (body.size() != bands.size()) {
            const cv::RotatedRect box = refinedAlongAxis(boxAround(body), masks.loose);
            if (looksLikeABody(box, body.size())) {
                found.push_back({double(body.size()), {box, true}, std::nullopt});
                continue;
            }
        }
        const cv::RotatedRect alone = refinedAlongAxis(boxAround(bands), masks.loose);
        if (body.size() == bands.size() && solidEnough(bands))
            found.push_back({double(bands.size()), {reachingBeyond(alone)}, turnedAcross(alone, lab.size())});
        else // the part around them may run into a shadow or a lead
            candidates.fallback.push_back({reachingBeyond(alone)});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
    for (const cv::RotatedRect& core : thickCores(masks.scaled, side))
        found.push_back({0.0, {core}, std::nullopt}); // after the bands' bodies, largest first
    candidates.likely = onceEach(found);
    return candidates;
}

Body bodyOf(const cv::RotatedRect& box)
{
    Body body;
    body.center = box.center;
    const double angle = box.angle * CV_PI / 180.0;
    const bool wide = box.size.width >= box.size.height;
    body.along = wide ? cv::Point2f(float(std::cos(angle)), float(std::sin(angle)))
                      : cv::Point2f(float(-std::sin(angle)), float(std::cos(angle)));
    body.length = std::max(box.size.width, box.size.height);
    body.width = std::min(box.size.width, box.size.height);
    return body;
}

cv::RotatedRect boxOf(const Body& body)
{
    const float angle = float(std::atan2(body.along.y, body.along.x) * 180.0 / CV_PI);
    return cv::RotatedRect(body.center, cv::Size2f(body.length, body.width), angle);
}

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

// The body turned to lie along the x axis with glare smoothed away: glare
// sparkles in specks a few pixels wide; left in, they would vary more along
// the axis than any band and brighten every colour.
cv::Mat smoothedStrip(const cv::Mat& lab, const Body& body)
{
    cv::Mat strip;
    cv::medianBlur(straightened(lab, body), strip, 5);
    return strip;
}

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

// A reading is no surer than its least certain band.
double weakestBand(const std::vector<BandSeen>& bands)
{
    double weakest = 1.0;
    for (const BandSeen& band : bands)
        weakest = std::min(weakest, band.confidence);
    return weakest;
}

// Four-band resistors are nearly all ±5 % or ±10 %, those of five and six
// bands ±1 % or ±2 %.
bool usualTolerance(const colorcode::Reading& reading)
{
    if (reading.bandCount() == 4)
        return reading.tolerance == 500 || reading.tolerance == 1000;
    if (reading.bandCount() >= 5)
        return reading.tolerance == 100 || reading.tolerance == 200;
    return false;
}

// Where the widest gap between bands lies: a tolerance band stands apart.
bool widestGapBeforeLast(const std::vector<Band>& bands)
{
    if (bands.size() < 4)
        return false;
    int widest = 0;
    std::size_t at = 0;
    for (std::size_t i = 1; i < bands.size(); ++i)
        if (bands[i].from - bands[i - 1].to > widest) {
            widest = bands[i].from - bands[i - 1].to;
            at = i;
        }
    return at == bands.size() - 1;
}

// One way of reading the bands: each band as its likeliest colour or its
// second, from one end or the other.
struct Decoding {
    std::vector<std::size_t> choice; // per band in reading order: 0 the likeliest colour, 1 the second
    colorcode::Reading reading;
    double score = 0;                // log-likelihood of the colours, with what the code makes likely
};

// Leaded resistors are made up to 10 MΩ: a reading above it is more likely
// a band misread, or the bands read from the wrong end (1.5 kΩ, brown green
// black brown brown, is 11 MΩ backwards).
bool aboveTenMegohms(const colorcode::ExactValue& value)
{
    static const colorcode::ExactValue tenMegohms = colorcode::ExactValue::ofInteger(10, 6);
    return value > tenMegohms;
}

// `score` with what makes a value likely on a real part added.
double withPriors(double score, const colorcode::Reading& reading, const std::vector<Band>& ordered)
{
    score += reading.leadingBlack ? -2.0 : 0.0;
    // Values of the common series are sold at every tolerance.
    score += reading.inImpliedSeries || colorcode::inSeries(reading.value, colorcode::Series::E24) ? 1.5 : 0.0;
    score += reading.bandCount() == 4 && colorcode::inSeries(reading.value, colorcode::Series::E12) ? kCommonestSeries : 0.0;
    score += aboveTenMegohms(reading.value) ? -2.0 : 0.0;
    score += usualTolerance(reading) ? kUsualTolerance : 0.0;
    score += widestGapBeforeLast(ordered) ? 0.7 : 0.0;
    return score;
}

bool isMetal(Colour c)
{
    return c == Colour::Dorado || c == Colour::Plateado;
}

// What is lost for bands given one colour that look too far apart for it.
double unlikeSameColours(const std::vector<Colour>& colours, const std::vector<Band>& ordered)
{
    double lost = 0;
    for (std::size_t a = 0; a < colours.size(); ++a)
        for (std::size_t b = a + 1; b < colours.size(); ++b)
            if (colours[a] == colours[b] && !isMetal(colours[a]) && lookApart(ordered[a].lab, ordered[b].lab) > kSameColourApart)
                lost += kUnlikeSameColours;
    return lost;
}

// Every reading of the bands that the code accepts, likeliest first.
std::vector<Decoding> decodings(const std::vector<Band>& found, const std::vector<std::array<ColourGuess, 2>>& guesses)
{
    const std::size_t n = found.size();
    std::vector<Decoding> all;
    for (unsigned mask = 0; mask < (1u << n); ++mask)
        for (const bool turned : {false, true}) {
            std::vector<Colour> colours;
            double score = 0;
            std::vector<std::size_t> choice;
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = turned ? n - 1 - k : k;
                const std::size_t pick = (mask >> i) & 1u;
                colours.push_back(guesses[i][pick].colour);
                score += guesses[i][pick].logLikelihood;
                choice.push_back(pick);
            }
            const auto decoded = colorcode::decode(colours);
            if (!decoded)
                continue;
            std::vector<Band> ordered = found;
            if (turned)
                std::reverse(ordered.begin(), ordered.end());
            score -= unlikeSameColours(colours, ordered);
            all.push_back({choice, *decoded.value, withPriors(score, *decoded.value, ordered)});
            all.back().reading.reversed = turned;
        }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    return all;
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

// A decoding as the reader reports it, each band with its place in the photo;
// `likelihood` is the decoding's share among all of them.
PhotoReading reported(const Decoding& decoding, double likelihood, const std::vector<Band>& found,
                      const std::vector<std::array<ColourGuess, 2>>& guesses, const StripToPhoto& inPhoto, float width)
{
    const std::size_t n = found.size();
    PhotoReading reading;
    reading.reading = decoding.reading;
    reading.confidence = likelihood;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = decoding.reading.reversed ? n - 1 - k : k;
        const auto& guess = guesses[i];
        const std::size_t pick = decoding.choice[k];
        BandSeen seen;
        seen.colour = guess[pick].colour;
        seen.second = guess[1 - pick].colour;
        seen.confidence = guess[pick].share;
        const double middle = (found[i].from + found[i].to) / 2.0;
        seen.from = inPhoto(middle, 0);
        seen.to = inPhoto(middle, width);
        seen.lab = {found[i].lab[0], found[i].lab[1], found[i].lab[2]};
        reading.bands.push_back(seen);
    }
    reading.confidence *= weakestBand(reading.bands);
    if (n == 3)
        reading.confidence *= kThreeBandDoubt;
    return reading;
}

PhotoResult decodeBands(const std::vector<Band>& found, const cv::Mat& toPhoto, const Body& body, double scale)
{
    const StripToPhoto inPhoto{toPhoto, scale};
    PhotoResult result;
    result.axisFrom = inPhoto(0, body.width / 2);
    result.axisTo = inPhoto(body.length, body.width / 2);
    if (found.size() < 3 || found.size() > 6) {
        result.problem = found.size() < 3 ? "No se distinguen las franjas del resistor: trace una línea a lo largo de su cuerpo."
                                          : "Se ven demasiadas franjas: trace una línea a lo largo del cuerpo del resistor.";
        return result;
    }
    std::vector<std::array<ColourGuess, 2>> guesses;
    for (const Band& band : found)
        guesses.push_back(twoLikeliest(band.lab));
    const std::vector<Decoding> all = decodings(found, guesses);
    if (all.empty()) {
        result.problem = "Los colores que se ven no forman ningún valor del código: trace una línea a lo largo del cuerpo.";
        return result;
    }
    double total = 0;
    for (const Decoding& d : all)
        total += std::exp(d.score - all.front().score);
    for (std::size_t r = 0; r < all.size() && result.readings.size() < 2; ++r) {
        if (!result.readings.empty() && result.readings.front().reading.value == all[r].reading.value)
            continue;
        const double likelihood = std::exp(all[r].score - all.front().score) / total;
        result.readings.push_back(reported(all[r], likelihood, found, guesses, inPhoto, body.width));
    }
    return result;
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

// A body with its smoothed strip.
struct StraightBody {
    Body body;
    cv::Mat strip;
};

// How much of each column of `core` lies near `colour`.
std::vector<float> shareNear(const cv::Mat& core, const cv::Vec3f& colour)
{
    std::vector<float> columns(std::size_t(core.cols), 0.0f);
    for (int y = 0; y < core.rows; ++y)
        for (int x = 0; x < core.cols; ++x)
            columns[std::size_t(x)] += deltaE(core.at<cv::Vec3f>(y, x), colour) < kFitNear ? 1.0f / float(core.rows) : 0.0f;
    return columns;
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
    // Along the axis, through the middle of the body's width.
    const int coreRows = std::clamp(int(found.width * kFitCore), 1, strip.rows);
    const int coreTop = (strip.rows - coreRows) / 2;
    const std::vector<float> columns = shareNear(strip.rowRange(coreTop, coreTop + coreRows), profile->body);
    const int gap = std::max(2, int(found.width * kFitGap));
    // Only ever longer: the caps' shading and glare may leave their colour.
    const auto [bodyLeft, bodyRight] = runAround(columns, strip.cols / 2, kFitShare, gap);
    const int left = std::min(bodyLeft, foundFrom);
    const int right = std::max(bodyRight, foundTo - 1);
    Body fitted = found;
    fitted.length = float(right - left + 1);
    fitted.center = found.center + found.along * ((left + right + 1 - strip.cols) / 2.0f);
    if (fitted.length / std::max(1.0f, fitted.width) > kMostElongated)
        return asFound;
    return {fitted, strip.colRange(left, right + 1)};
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

bool evenlyWide(const std::vector<Band>& bands)
{
    if (bands.empty())
        return true;
    const auto width = [](const Band& band) { return band.to - band.from; };
    const auto narrower = [&](const Band& a, const Band& b) { return width(a) < width(b); };
    const auto [narrowest, widest] = std::minmax_element(bands.begin(), bands.end(), narrower);
    return width(*widest) <= kUnevenBands * std::max(1, width(*narrowest));
}

// A body read, with whether its bands are as wide as bands printed alike.
struct BodyRead {
    PhotoResult result;
    bool evenBands = true;
    std::optional<Body> within; // where a box that ran on may hold the body
};

BodyRead readBody(const StraightBody& straight, double scale)
{
    const Body& body = straight.body;
    const cv::Point2f across(-body.along.y, body.along.x);
    const cv::Point2f origin = body.center - body.along * (body.length / 2) - across * (body.width / 2);
    cv::Mat toPhoto = (cv::Mat_<double>(2, 3) << body.along.x, across.x, origin.x, body.along.y, across.y, origin.y);
    const std::optional<Profile> profile = profileOfBody(straight.strip);
    std::vector<Band> bands = profile ? splitBands(*profile, kClearBands) : std::vector<Band>{};
    if (bands.size() == 2 || bands.size() == 3)
        bands = withFaintOnesToFour(std::move(bands), splitBands(*profile, faintFor(profile->body)));
    BodyRead read{decodeBands(bands, toPhoto, body, scale), evenlyWide(bands), std::nullopt};
    // A box that ran on far over a background, lighter or darker than the
    // body, takes the background's colour for the body's: the body itself
    // then stands out as one run of columns, wider than any band (at an end
    // of the box, too, where a band would be a cap's edge).
    if (read.result.readings.empty() && profile) {
        const auto [from, to] = widestRun(*profile, kClearBands.contrast);
        if (float(to - from) > kWidestBand * float(straight.strip.cols)) {
            Body inner = body;
            inner.length = float(to - from + 1);
            inner.center = origin + body.along * (float(from + to + 1) / 2) + across * (body.width / 2);
            read.within = inner;
        }
    }
    return read;
}

// The body read, or where nothing reads in it, the body within it.
BodyRead readBodyOrWithin(const cv::Mat& lab, const StraightBody& straight, double scale)
{
    BodyRead read = readBody(straight, scale);
    if (!read.within)
        return read;
    BodyRead inner = readBody(fittedToItsColour(lab, *read.within), scale);
    return inner.result.readings.empty() ? read : inner;
}

PhotoResult problem(std::string sentence)
{
    PhotoResult result;
    result.problem = std::move(sentence);
    return result;
}

bool tooSmall(const RgbImage& image)
{
    return image.width < kSmallestSide || image.height < kSmallestSide || !image.pixels;
}

const char* const kTooSmall = "La foto es demasiado pequeña para ver un resistor.";

// Whether neither box holds the other's centre.
bool apart(const cv::RotatedRect& a, const cv::RotatedRect& b)
{
    return !holds(a, b.center) && !holds(b, a.center);
}

// Whether two boxes are of a size, as two resistors of one kind are.
bool alike(const cv::RotatedRect& a, const cv::RotatedRect& b)
{
    const float smaller = std::min(a.size.area(), b.size.area());
    const float larger = std::max(a.size.area(), b.size.area());
    return smaller > kAlikeBodies * larger;
}

// A photo cropped to its resistor is shaped like a body, and the body may
// reach its border and be taken for background: the photo's middle is then
// tried as the body too, among the candidates read.
std::vector<Candidate> withTheWholePhoto(std::vector<Candidate> bodies, const cv::Mat& lab)
{
    const cv::RotatedRect photo(cv::Point2f(float(lab.cols) / 2, float(lab.rows) / 2), cv::Size2f(float(lab.cols), float(lab.rows)), 0.0f);
    if (!shapedLikeABody(photo))
        return bodies;
    const bool wide = lab.cols >= lab.rows;
    const cv::Size2f middle(kCroppedBodyLength * float(std::max(lab.cols, lab.rows)), kCroppedBodyWidth * float(std::min(lab.cols, lab.rows)));
    const auto slot = bodies.begin() + long(std::min(bodies.size(), kBodiesTried - 1));
    bodies.insert(slot, {cv::RotatedRect(photo.center, middle, wide ? 0.0f : 90.0f)});
    return bodies;
}

// A photo read at working size, with what a closer look needs.
struct WorkingRead {
    PhotoResult result;
    double scale = 1.0;                 // of the working copy to the photo
    std::optional<cv::RotatedRect> box; // the body read (where nothing was read, the likeliest)
    bool evenBands = true;              // whether its bands were as wide as one another
};

bool colourlessOrMetal(Colour c)
{
    return c == Colour::Negro || c == Colour::Gris || c == Colour::Blanco || isMetal(c);
}

// A lead lying on a grained background reads as bands of metal and shadow.
// A resistor's first band is a digit, never metal and seldom black, so its
// bands are seldom all colourless or metal; each band counts by the colour
// it looks most like, whichever the reading chose.
bool allColourlessOrMetal(const PhotoReading& reading)
{
    return std::all_of(reading.bands.begin(), reading.bands.end(), [](const BandSeen& band) {
        return colourlessOrMetal(band.confidence >= 0.5 ? band.colour : band.second);
    });
}

// Whether a candidate makes it likelier the resistor than the best so far:
// one whose bands are as wide as one another before one whose are not, then
// one with colour before one without, then the surer.
bool likelierResistor(const BodyRead& candidate, const WorkingRead& best)
{
    if (candidate.evenBands != best.evenBands)
        return candidate.evenBands;
    const PhotoReading& reading = candidate.result.readings.front();
    const PhotoReading& bestReading = best.result.readings.front();
    if (allColourlessOrMetal(reading) != allColourlessOrMetal(bestReading))
        return allColourlessOrMetal(bestReading);
    return reading.confidence > bestReading.confidence;
}

// A candidate read along its box, or where nothing reads so and it may be a
// single band, across it; with the box read.
std::pair<cv::RotatedRect, BodyRead> readCandidate(const cv::Mat& lab, const Candidate& candidate, double scale)
{
    BodyRead along = readBodyOrWithin(lab, fittedToItsColour(lab, bodyOf(candidate.box)), scale);
    if (!along.result.readings.empty() || !candidate.mayBeABand)
        return {candidate.box, std::move(along)};
    const StraightBody fitted = fittedToItsColour(lab, bodyOf(turnedAcross(candidate.box, lab.size())));
    BodyRead across = readBodyOrWithin(lab, fitted, scale);
    if (across.result.readings.empty())
        return {candidate.box, std::move(along)};
    return {boxOf(fitted.body), std::move(across)};
}

// Each candidate is read; the likeliest resistor among them is the one read.
// Two apart, of a size, that both read are two resistors: then
// false, with the problem said.
bool readCandidates(const cv::Mat& lab, const std::vector<Candidate>& bodies, WorkingRead& read)
{
    for (std::size_t i = 0; i < bodies.size() && i < kBodiesTried; ++i) {
        auto [box, seen] = readCandidate(lab, bodies[i], read.scale);
        if (seen.result.readings.empty()) {
            if (!read.box && read.result.problem.empty())
                read.result = std::move(seen.result);
            continue;
        }
        if (read.box && apart(*read.box, box) && alike(*read.box, box)) {
            read.result = problem("Hay varios resistores en la foto: recorte uno o trace una línea a lo largo de su cuerpo.");
            read.box.reset();
            return false;
        }
        if (!read.box || likelierResistor(seen, read)) {
            read.result = std::move(seen.result);
            read.box = box;
            read.evenBands = seen.evenBands;
        }
    }
    return true;
}

WorkingRead readWorkingCopy(const RgbImage& image)
{
    WorkingRead read;
    if (tooSmall(image)) {
        read.result = problem(kTooSmall);
        return read;
    }
    const cv::Mat lab = toLab(workingCopy(image, read.scale));
    if (!hasColour(lab)) {
        read.result = problem("La foto no tiene color (está en escala de grises): no hay colores que leer.");
        return read;
    }
    CandidateBodies bodies = candidateBodies(lab);
    bodies.likely = withTheWholePhoto(std::move(bodies.likely), lab);
    if (bodies.likely.empty() && bodies.fallback.empty()) {
        read.result = problem("No se encuentra ningún resistor en la foto: trace una línea a lo largo de su cuerpo.");
        return read;
    }
    if (!readCandidates(lab, bodies.likely, read))
        return read;
    if (!read.box)
        readCandidates(lab, bodies.fallback, read);
    if (!read.box) // nothing read: the likeliest body may be too small to read
        read.box = bodies.likely.empty() ? bodies.fallback.front().box : bodies.likely.front().box;
    return read;
}

// Where a body small in a large photo stands in the photo's own pixels, with
// room around it; nothing when the working copy saw it at full size.
std::optional<cv::Rect> closeUpAround(const WorkingRead& read, const RgbImage& image)
{
    if (!read.box || read.scale >= 1.0 || std::max(read.box->size.width, read.box->size.height) >= kZoomBelow)
        return std::nullopt;
    const cv::Rect2f bounds = read.box->boundingRect2f();
    const cv::Rect around(bounds.tl() / read.scale, bounds.br() / read.scale);
    const int grow = std::max(around.width, around.height) * kZoomMargin;
    const cv::Rect crop = (around + cv::Size(2 * grow, 2 * grow) - cv::Point(grow, grow)) & cv::Rect(0, 0, image.width, image.height);
    if (crop.width < kSmallestSide || crop.height < kSmallestSide)
        return std::nullopt;
    return crop;
}

RgbImage part(const RgbImage& image, const cv::Rect& rect)
{
    return {rect.width, rect.height, image.pixels + std::size_t(rect.y) * image.stride + std::size_t(rect.x) * 3, image.stride};
}

void movedBy(PhotoResult& result, Point offset)
{
    const auto move = [&](Point& p) {
        p.x += offset.x;
        p.y += offset.y;
    };
    move(result.axisFrom);
    move(result.axisTo);
    for (PhotoReading& reading : result.readings)
        for (BandSeen& band : reading.bands) {
            move(band.from);
            move(band.to);
        }
}

} // namespace

PhotoResult readPhoto(const RgbImage& image)
{
    WorkingRead read = readWorkingCopy(image);
    // A resistor small in a large photo is read again from the photo's own
    // pixels around it; that reading is kept where there is one.
    const std::optional<cv::Rect> crop = closeUpAround(read, image);
    if (!crop)
        return std::move(read.result);
    PhotoResult closer = readWorkingCopy(part(image, *crop)).result;
    if (closer.readings.empty())
        return std::move(read.result);
    movedBy(closer, Point{double(crop->x), double(crop->y)});
    return closer;
}

PhotoResult readAlongLine(const RgbImage& image, Point from, Point to)
{
    if (tooSmall(image))
        return problem(kTooSmall);
    double scale = 1.0;
    const cv::Mat lab = toLab(workingCopy(image, scale));
    const cv::Point2f a(float(from.x * scale), float(from.y * scale));
    const cv::Point2f b(float(to.x * scale), float(to.y * scale));
    const float length = float(cv::norm(b - a));
    if (length < 12)
        return problem("La línea es demasiado corta: trácela de un extremo a otro del cuerpo.");
    Body body;
    body.center = (a + b) * 0.5f;
    body.along = (b - a) / length;
    body.length = length;
    body.width = std::max(6.0f, length / 6);
    return readBodyOrWithin(lab, {body, smoothedStrip(lab, body)}, scale).result;
}

} // namespace vision
