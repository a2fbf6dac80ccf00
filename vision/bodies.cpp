#include "vision/bodies.h"

#include "vision/workingcopy.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace vision {
namespace {

// A body found through its bands alone is this much longer than they span:
// the caps lie beyond the outer bands, and the profile needs body on both sides.
constexpr float kBandsAloneStretch = 1.4f;
constexpr float kLoneBandToBody = 2.5f; // a body's length for the width of a band across it
constexpr double kSolidFill = 0.45;          // share of its box a body's part fills
constexpr double kBackgroundShare = 0.3;     // a colour covering this much of the photo is background
constexpr std::size_t kThickCoresTried = 3;  // thick parts of the foreground read as bodies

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
    cv::parallel_for_(cv::Range(0, lab.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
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
    });
    return distance;
}

cv::Mat opened(const cv::Mat& mask, int size)
{
    cv::Mat result;
    cv::morphologyEx(mask, result, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size | 1, size | 1}));
    return result;
}

// A closing reaches no further than its shape's size from what the mask
// holds, so only that part of the mask is closed. The bands' mask is closed
// with a shape a twelfth of the photo across: over the whole of a phone
// photo, the masks took as long as all the rest of finding its bodies.
cv::Mat closed(const cv::Mat& mask, int size)
{
    const int side = size | 1;
    cv::Mat result = cv::Mat::zeros(mask.size(), mask.type());
    const cv::Rect held = cv::boundingRect(mask);
    if (held.empty())
        return result;
    const cv::Rect around = (held - cv::Point(side, side) + cv::Size(2 * side, 2 * side)) & cv::Rect(cv::Point(0, 0), mask.size());
    cv::Mat part = result(around);
    cv::morphologyEx(mask(around), part, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {side, side}));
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
    Body body = bodyOf(box);
    const cv::Point2f across(-body.along.y, body.along.x);
    const float halfWidth = body.width / 2;
    const float limit = float(std::max(mask.cols, mask.rows));
    auto reach = [&](float direction) {
        float t = 0;
        int misses = 0;
        const int allowed = std::max(2, int(halfWidth / 3));
        for (float step = 0; step < limit; step += 1.0f) {
            const cv::Point2f at = box.center + body.along * (direction * step);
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
    body.center = box.center + body.along * ((forward - backward) / 2);
    body.length = forward + backward;
    return boxOf(body);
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

// A body found through its bands alone reaches beyond the outer ones.
cv::RotatedRect reachingBeyond(cv::RotatedRect bands)
{
    (bands.size.width >= bands.size.height ? bands.size.width : bands.size.height) *= kBandsAloneStretch;
    return bands;
}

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
    std::vector<cv::RotatedRect> bodies; // a band turned across is a guess: it hides no body found later
    for (const Found& entry : found) {
        const bool seen = std::any_of(bodies.begin(), bodies.end(),
                                      [&](const cv::RotatedRect& earlier) { return holds(earlier, entry.candidate.box.center); });
        if (seen)
            continue;
        bodies.push_back(entry.candidate.box);
        candidates.push_back(entry.candidate);
        if (entry.crossways)
            candidates.push_back({*entry.crossways});
    }
    return candidates;
}

} // namespace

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
    candidates.standingOut = cv::boundingRect(masks.loose | masks.strong);
    const Parts looseParts = labelled(masks.loose);
    // A body of about the background's colour is not in the loose mask, only
    // its bands are, apart: a box grown along them alone stops at the first
    // gap and slides to whatever stands out beyond the last band on the
    // other side. The bands closed up into a block bridge those gaps.
    const cv::Mat bodyOrBands = masks.loose | masks.strong;
    for (const auto& bands : partsOf(masks.strong, smallest / 4)) {
        const std::vector<cv::Point>& body = bodyHolding(bands, looseParts, smallest);
        if (body.size() != bands.size()) {
            const cv::RotatedRect box = refinedAlongAxis(boxAround(body), bodyOrBands);
            if (looksLikeABody(box, body.size())) {
                found.push_back({double(body.size()), {box, true}, std::nullopt});
                continue;
            }
        }
        const cv::RotatedRect alone = refinedAlongAxis(boxAround(bands), bodyOrBands);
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

} // namespace vision
