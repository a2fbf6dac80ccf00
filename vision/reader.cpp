// The reader's steps, each in its own file: the working copy of the photo
// (workingcopy), where bodies may lie in it (bodies), a body straightened
// and its bands split (bands), each band's likeliest colours (colourclasses)
// and the readings they make (decoding). Here they are tied together: every
// likely body is read, the likeliest resistor among them kept and read again
// with its box moved a little, and a small one read again from the photo's
// own pixels; an unsure reading is read again within its body's own frame;
// where nothing reads, the photo is looked at again, a fifth smaller, and
// within what stands out from its background.
#include "vision/reader.h"

#include "vision/bands.h"
#include "vision/bodies.h"
#include "vision/cielab.h"
#include "vision/decoding.h"
#include "vision/workingcopy.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vision {
namespace {

using colorcode::Colour;

constexpr int kSmallestSide = 24;       // smaller than this, nothing can be seen
constexpr std::size_t kBodiesTried = 6; // candidate bodies read before the likeliest is chosen
// A photo cropped to its resistor holds its body about this much of its
// length and width.
constexpr float kCroppedBodyLength = 0.9f;
constexpr float kCroppedBodyWidth = 0.7f;
// A body's own frame: its box with this much of its size around it on
// every side.
constexpr int kFrameMargin = 1;
// A body shorter than this in the working copy of a larger photo is read
// again from the photo's own pixels, within its own frame: short enough that
// the closer look sees it about twice as large.
constexpr float kZoomBelow = 110.0f;
// A part of the photo no larger than this share of it is worth reading as a
// photo of its own: where what stands out from the background is no larger,
// and nothing read, the photo is read again within it; and where a reading
// is unsure, within its body's own frame.
constexpr double kMostOfThePhoto = 0.5;
constexpr float kAlikeBodies = 0.6f; // the smaller of two resistors' boxes, as a share of the larger
// A band at an end is missed more often than any other, taken for a cap's
// edge or left outside a box that stopped short: a body whose bands look one
// short is read again this much longer.
constexpr float kLongerForAMissedBand = 1.4f;
// A body is read again with its box moved across by these shares of its width.
constexpr std::array<float, 4> kSteadyShifts{-0.1f, 0.1f, -0.2f, 0.2f};
constexpr float kWidestBand = 0.3f; // of a box's length: a run of columns any wider is a body, not a band

// A body read, with whether its bands are as wide as bands printed alike.
struct BodyRead {
    PhotoResult result;
    bool evenBands = true;
    std::optional<Body> within; // where a box that ran on may hold the body
    std::size_t bands = 0;      // how many were seen, read or not
};

// The part of a body's box from column `from` to column `to` of its strip.
Body columnsOf(const Body& body, int from, int to)
{
    Body part = body;
    part.length = float(to - from + 1);
    part.center = body.center + body.along * (float(from + to + 1) / 2 - body.length / 2);
    return part;
}

BodyRead readBody(const StraightBody& straight, double scale)
{
    const Body& body = straight.body;
    const cv::Point2f across(-body.along.y, body.along.x);
    const cv::Point2f origin = body.center - body.along * (body.length / 2) - across * (body.width / 2);
    cv::Mat toPhoto = (cv::Mat_<double>(2, 3) << body.along.x, across.x, origin.x, body.along.y, across.y, origin.y);
    const BandsFound found = bandsOf(straight.strip);
    BodyRead read{decodeBands(found.bands, toPhoto, body, scale), evenlyWide(found.bands), std::nullopt, found.bands.size()};
    if (!read.result.readings.empty())
        return read;
    // A box that ran on over a lead or a striped background shows more bands
    // than any resistor has: the body is where its own colour runs on from
    // the middle, if that is shorter than the box.
    const auto [ownFrom, ownTo] = found.ownColour;
    if (ownTo > ownFrom + 1 && ownTo - ownFrom + 1 < straight.strip.cols) {
        read.within = columnsOf(body, ownFrom, ownTo);
        return read;
    }
    // A box that ran on far over a background, lighter or darker than the
    // body, takes the background's colour for the body's: the body itself
    // then stands out as one run of columns, wider than any band (at an end
    // of the box, too, where a band would be a cap's edge).
    const auto [from, to] = found.widestRun;
    if (float(to - from) > kWidestBand * float(straight.strip.cols))
        read.within = columnsOf(body, from, to);
    return read;
}

// A body longer than the working copy's longest side is a box that ran on
// over the background, not a resistor seen whole: reading it again, longer
// or moved, costs time and tells nothing.
bool longerThanThePhoto(float length, const cv::Mat& lab)
{
    return length > float(std::max(lab.cols, lab.rows));
}

// Whether a band was read as the colour it looks most like: that colour
// always holds at least half of what it shares with the next likeliest.
bool readAsItLooks(const BandSeen& band)
{
    return band.share >= 0.5;
}

// Where a band may have been missed at an end: three bands are seldom a
// resistor of three, and four with a tolerance unusual for four bands are
// more often five, one missed. So are four whose last band was read as
// other than it looks most like: a brown taken for gold, since four bands
// seldom end in brown, may be a five-band part's tolerance.
bool mayHaveMissedABand(const PhotoReading& reading)
{
    const std::size_t seen = reading.bands.size();
    return seen == 3 || (seen == 4 && (!usualTolerance(reading.reading) || !readAsItLooks(reading.bands.back())));
}

// The body read; where a band may have been missed, read again longer, and
// a reading of one band more kept if there is one.
BodyRead readBodyOrLonger(const cv::Mat& lab, const StraightBody& straight, double scale)
{
    BodyRead read = readBody(straight, scale);
    if (read.result.readings.empty() || !mayHaveMissedABand(read.result.readings.front()))
        return read;
    Body longer = straight.body;
    longer.length *= kLongerForAMissedBand;
    if (longerThanThePhoto(longer.length, lab))
        return read;
    BodyRead other = readBody({longer, smoothedStrip(lab, longer)}, scale);
    const std::size_t seen = read.result.readings.front().bands.size();
    if (!other.result.readings.empty() && other.result.readings.front().bands.size() == seen + 1)
        return other;
    return read;
}

// The body read, or where nothing reads in it, the body within it.
BodyRead readBodyOrWithin(const cv::Mat& lab, const StraightBody& straight, double scale)
{
    BodyRead read = readBodyOrLonger(lab, straight, scale);
    if (!read.within)
        return read;
    BodyRead inner = readBody(fittedToItsColour(lab, *read.within), scale);
    if (!inner.result.readings.empty())
        return inner;
    read.bands = std::max(read.bands, inner.bands);
    return read;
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
const char* const kNoResistor = "No se encuentra ningún resistor en la foto: trace una línea a lo largo de su cuerpo.";
const char* const kNoBandsAlongTheLine =
    "No se distinguen franjas a lo largo de la línea: trácela sobre el cuerpo del resistor, de un extremo a otro.";
const char* const kNoColour = "La foto no tiene color (está en escala de grises): no hay colores que leer.";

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
    std::size_t mostBands = 0;          // the most bands any candidate showed
    cv::Mat lab;                        // the working copy
    cv::Rect standingOut;               // around what stood out from the background in it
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
        return colourlessOrMetal(readAsItLooks(band) ? band.colour : band.second);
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
    return reading.likelihood > bestReading.likelihood;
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
    if (across.result.readings.empty()) {
        along.bands = std::max(along.bands, across.bands);
        return {candidate.box, std::move(along)};
    }
    return {boxOf(fitted.body), std::move(across)};
}

// Each candidate is read; the likeliest resistor among them is the one read.
// Two apart, of a size, that both read are two resistors: then
// false, with the problem said.
bool readCandidates(const cv::Mat& lab, const std::vector<Candidate>& bodies, WorkingRead& read)
{
    // Each candidate is read on its own: two cores read two at once.
    std::vector<std::pair<cv::RotatedRect, BodyRead>> candidates(std::min(bodies.size(), kBodiesTried));
    cv::parallel_for_(cv::Range(0, int(candidates.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            candidates[std::size_t(i)] = readCandidate(lab, bodies[std::size_t(i)], read.scale);
    });
    for (auto& [box, seen] : candidates) {
        read.mostBands = std::max(read.mostBands, seen.bands);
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

// The readings of a body moved across by each of kSteadyShifts of its width,
// each read by `read`, where they read.
template <typename Read>
std::vector<PhotoResult> readMovedAcross(const Body& body, const Read& read)
{
    const cv::Point2f across(-body.along.y, body.along.x);
    std::array<PhotoResult, kSteadyShifts.size()> moved;
    // Each body is read on its own; two cores read two at once.
    cv::parallel_for_(cv::Range(0, int(kSteadyShifts.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            Body shifted = body;
            shifted.center += across * (kSteadyShifts[std::size_t(i)] * body.width);
            moved[std::size_t(i)] = read(shifted);
        }
    });
    std::vector<PhotoResult> readings;
    for (PhotoResult& result : moved)
        if (!result.readings.empty())
            readings.push_back(std::move(result));
    return readings;
}

// Of a first result and others, all of which read, the one whose colours the
// others read too, with the most confidence over all of them; the first
// where none does better. A reading that only some of the boxes give is
// less sure than one they all give: boxes that read otherwise, or read
// nothing, lower the confidence kept. (On the development photos read all
// four ways, the confidence alone set a right reading above a wrong one
// 76 % of the time, so lowered 80 %; on each camera unseen, 67 and 71 %.)
PhotoResult bestSupported(PhotoResult first, std::vector<PhotoResult> others)
{
    others.insert(others.begin(), std::move(first));
    const auto support = [&](const PhotoResult& result) {
        double total = 0;
        for (const PhotoResult& other : others)
            if (other.readings.front().reading.colours == result.readings.front().reading.colours)
                total += other.readings.front().likelihood;
        return total;
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < others.size(); ++i)
        if (support(others[i]) > support(others[best]))
            best = i;
    const auto& likeliest = others[best].readings.front().reading.colours;
    const auto agreeing = std::count_if(others.begin(), others.end(), [&](const PhotoResult& other) {
        return other.readings.front().reading.colours == likeliest;
    });
    PhotoResult kept = std::move(others[best]);
    kept.steadiness = double(agreeing) / double(kSteadyShifts.size() + 1);
    for (PhotoReading& reading : kept.readings) {
        reading.likelihood *= kept.steadiness;
        reading.confidence *= kept.steadiness;
    }
    return kept;
}

// A box's edge may cross glare, a shadow or a lead, and a band near its end
// may be taken or missed by a pixel: the body read with its box moved a
// little across either way shows which reading holds: of all those readings,
// the one they support most is kept.
PhotoResult steadied(WorkingRead read)
{
    const Point& from = read.result.axisFrom;
    const Point& to = read.result.axisTo;
    const double length = std::hypot(to.x - from.x, to.y - from.y) * read.scale;
    if (!read.box || read.result.readings.empty() || longerThanThePhoto(float(length), read.lab))
        return std::move(read.result);
    const auto fittedAndRead = [&](const Body& body) {
        return readBodyOrWithin(read.lab, fittedToItsColour(read.lab, body), read.scale).result;
    };
    return bestSupported(std::move(read.result), readMovedAcross(bodyOf(*read.box), fittedAndRead));
}

// A photo is looked at first with all it may hold, and where a body's bands
// were not told apart, again a fifth smaller: over the bodies found alone, as
// the photo's middle and bands standing apart were read the first time.
enum class Look { First, Again };

WorkingRead readWorkingCopy(const RgbImage& image, int side, Look look)
{
    WorkingRead read;
    if (tooSmall(image)) {
        read.result = problem(kTooSmall);
        return read;
    }
    read.lab = toLab(workingCopy(image, read.scale, side));
    const cv::Mat& lab = read.lab;
    if (!hasColour(lab)) {
        // One tint throughout (a sheet of paper under a warm lamp) is colour
        // as taken, none once the light is balanced: no resistor, not a grey photo.
        double scale = 1.0;
        read.result = problem(hasColour(toLab(shrunkCopy(image, scale, side))) ? kNoResistor : kNoColour);
        return read;
    }
    CandidateBodies bodies = candidateBodies(lab);
    read.standingOut = bodies.standingOut;
    if (look == Look::First)
        bodies.likely = withTheWholePhoto(std::move(bodies.likely), lab);
    else
        bodies.fallback.clear();
    if (bodies.likely.empty() && bodies.fallback.empty()) {
        read.result = problem(kNoResistor);
        return read;
    }
    if (!readCandidates(lab, bodies.likely, read))
        return read;
    if (!read.box)
        readCandidates(lab, bodies.fallback, read);
    if (read.box)
        return read;
    // Nothing read. Where no candidate showed a band, what stood out was not
    // a resistor (wood grain, a lead, a shadow); the likeliest body may also
    // be too small to read, and is looked at closer.
    if (read.mostBands == 0)
        read.result.problem = kNoResistor;
    read.box = bodies.likely.empty() ? bodies.fallback.front().box : bodies.likely.front().box;
    return read;
}

// A part of the working copy as the same part of the photo.
cv::Rect inThePhoto(const cv::Rect2f& inWorkingCopy, double scale)
{
    return {inWorkingCopy.tl() / scale, inWorkingCopy.br() / scale};
}

// What of `rect` lies in the photo, where that is large enough to read.
std::optional<cv::Rect> readablePart(const cv::Rect& rect, const RgbImage& image)
{
    const cv::Rect within = rect & cv::Rect(0, 0, image.width, image.height);
    if (within.width < kSmallestSide || within.height < kSmallestSide)
        return std::nullopt;
    return within;
}

// The body's box in the photo's own pixels, with room around it, where that
// is large enough to read.
std::optional<cv::Rect> ownFrame(const cv::RotatedRect& box, double scale, const RgbImage& image)
{
    const cv::Rect around = inThePhoto(box.boundingRect2f(), scale);
    const int grow = std::max(around.width, around.height) * kFrameMargin;
    return readablePart(around + cv::Size(2 * grow, 2 * grow) - cv::Point(grow, grow), image);
}

bool aSmallPartOf(const cv::Rect& part, const RgbImage& image)
{
    return part.area() <= kMostOfThePhoto * double(image.width) * image.height;
}

// Where a body small in a large photo stands in the photo's own pixels, with
// room around it; nothing when the working copy saw it at full size.
std::optional<cv::Rect> closeUpAround(const WorkingRead& read, const RgbImage& image)
{
    if (!read.box || read.scale >= 1.0 || std::max(read.box->size.width, read.box->size.height) >= kZoomBelow)
        return std::nullopt;
    return ownFrame(*read.box, read.scale, image);
}

// Where a body read lies in a small part of the photo, that part: its own
// frame, whose border shows what lies around the resistor.
std::optional<cv::Rect> smallOwnFrame(const WorkingRead& read, const RgbImage& image)
{
    if (!read.box || read.result.readings.empty())
        return std::nullopt;
    const std::optional<cv::Rect> frame = ownFrame(*read.box, read.scale, image);
    if (!frame || !aSmallPartOf(*frame, image))
        return std::nullopt;
    return frame;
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

// The part of a line that crosses a photo of `size`; false where none does.
// The width read along a line grows with its length, and past the photo's
// edge there is nothing to read.
bool clippedTo(cv::Size size, cv::Point2f& a, cv::Point2f& b)
{
    const cv::Rect2f photo(0, 0, float(size.width), float(size.height));
    if (photo.contains(a) && photo.contains(b))
        return true;
    cv::Point from(cvRound(a.x), cvRound(a.y));
    cv::Point to(cvRound(b.x), cvRound(b.y));
    if (!cv::clipLine(cv::Rect(0, 0, size.width, size.height), from, to))
        return false;
    a = from;
    b = to;
    return true;
}

// What a look at the photo read, and where in the photo (in its own
// pixels) the part that stood out from the background lies, where it is
// small enough to be read on its own.
struct LookRead {
    PhotoResult result;
    std::optional<cv::Rect> whatStandsOut;
};

// Where the photo's border is a desk and the resistor lies on a sheet of
// paper or a board, or in a light box, all of that stands out from the
// background, a body's shape perhaps, with no bands to read; its own border
// is the resistor's background. Nothing where it is most of the photo.
std::optional<cv::Rect> whatStandsOut(const WorkingRead& read, const RgbImage& image)
{
    if (read.standingOut.empty())
        return std::nullopt;
    const std::optional<cv::Rect> within = readablePart(inThePhoto(cv::Rect2f(read.standingOut), read.scale), image);
    if (!within || !aSmallPartOf(*within, image))
        return std::nullopt;
    return within;
}

// A part of the photo read and steadied as a photo of its own, its readings
// placed where they lie in the whole photo.
PhotoResult readAndSteadied(const RgbImage& image, const cv::Rect& rect, int side, Look look)
{
    PhotoResult result = steadied(readWorkingCopy(part(image, rect), side, look));
    movedBy(result, Point{double(rect.x), double(rect.y)});
    return result;
}

// Of a reading and another of the same body, the likelier.
PhotoResult likelier(PhotoResult reading, PhotoResult other)
{
    if (!other.readings.empty() && other.readings.front().likelihood > reading.readings.front().likelihood)
        return other;
    return reading;
}

// The photo read with its working copy no larger than `side`. A resistor
// small in a large photo is read again from the photo's own pixels around
// it; that reading is kept where there is one. Where a reading is unsure and
// its body lies in a small part of the photo, that part is read again as a
// photo of its own (its light balanced and its background learnt on what
// lies around the resistor), and of the two readings, each steadied, the
// likelier kept.
LookRead readAtMost(const RgbImage& image, int side, Look look)
{
    WorkingRead read = readWorkingCopy(image, side, look);
    const std::optional<cv::Rect> standsOut = whatStandsOut(read, image);
    const std::optional<cv::Rect> crop = closeUpAround(read, image);
    if (crop) {
        PhotoResult closer = readAndSteadied(image, *crop, side, look);
        if (!closer.readings.empty())
            return {std::move(closer), standsOut};
    }
    // A close-up that read nothing was of the body's own frame already.
    const std::optional<cv::Rect> frame = crop ? std::nullopt : smallOwnFrame(read, image);
    PhotoResult result = steadied(std::move(read));
    if (frame && result.readings.front().confidence < kSureConfidence)
        result = likelier(std::move(result), readAndSteadied(image, *frame, side, look));
    return {std::move(result), standsOut};
}

// A part of the photo read as a photo of its own, its readings placed where
// they lie in the whole photo.
PhotoResult readWithin(const RgbImage& image, const cv::Rect& within)
{
    PhotoResult result = readAtMost(part(image, within), kWorkingSide, Look::First).result;
    if (!result.readings.empty())
        movedBy(result, Point{double(within.x), double(within.y)});
    return result;
}

// A line across or along the body, cut where it leaves the photo: the width
// read grows with a line's length, and past the photo's edge the strip
// repeats the edge's pixels. A band read wholly beyond the edge (the body's
// box ran past it) was read from those repeated pixels: it is drawn on the
// edge they came from.
void cutToThePhoto(Point& a, Point& b, double width, double height)
{
    // Liang–Barsky: the points a + t·(b − a) inside each edge are those with p·t ≤ q.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const std::array<std::pair<double, double>, 4> edges{{{-dx, a.x}, {dx, width - a.x}, {-dy, a.y}, {dy, height - a.y}}};
    double enters = 0, leaves = 1;
    bool crosses = true;
    for (const auto& [p, q] : edges) {
        if (p < 0)
            enters = std::max(enters, q / p);
        else if (p > 0)
            leaves = std::min(leaves, q / p);
        else if (q < 0)
            crosses = false; // along an edge, beyond it
    }
    if (!crosses || enters > leaves) { // each end is then put on the nearest edge
        enters = 0;
        leaves = 1;
    }
    // Clamped, too, where the edge as computed lies a rounding error beyond it.
    const auto at = [&](double t) { return Point{std::clamp(a.x + t * dx, 0.0, width), std::clamp(a.y + t * dy, 0.0, height)}; };
    const Point start = at(enters);
    b = at(leaves);
    a = start;
}

// A body found at the photo's edge has its box, and so its axis, partly beyond it.
PhotoResult placesCutToThePhoto(PhotoResult result, const RgbImage& image)
{
    cutToThePhoto(result.axisFrom, result.axisTo, image.width, image.height);
    for (PhotoReading& reading : result.readings)
        for (BandSeen& band : reading.bands)
            cutToThePhoto(band.from, band.to, image.width, image.height);
    return result;
}

PhotoResult readWholePhoto(const RgbImage& image)
{
    LookRead first = readAtMost(image, kWorkingSide, Look::First);
    if (!first.result.readings.empty())
        return std::move(first.result);
    if (first.result.problem == kBandsNotTold) {
        // Whether a body's bands run together or break apart may depend on
        // which pixels its masks and columns fall on.
        const int side = std::min(kWorkingSide, std::max(image.width, image.height));
        PhotoResult smaller = readAtMost(image, side * 4 / 5, Look::Again).result;
        if (!smaller.readings.empty())
            return smaller;
    }
    if (first.whatStandsOut) {
        PhotoResult within = readWithin(image, *first.whatStandsOut);
        if (!within.readings.empty())
            return within;
    }
    return std::move(first.result);
}

PhotoResult readAlongTheLine(const RgbImage& image, Point from, Point to)
{
    if (tooSmall(image))
        return problem(kTooSmall);
    double scale = 1.0;
    const cv::Mat lab = toLab(workingCopy(image, scale));
    cv::Point2f a(float(from.x * scale), float(from.y * scale));
    cv::Point2f b(float(to.x * scale), float(to.y * scale));
    if (!clippedTo(lab.size(), a, b))
        return problem("La línea queda fuera de la foto: trácela a lo largo del cuerpo del resistor.");
    const float length = float(cv::norm(b - a));
    if (length < 12)
        return problem("La línea es demasiado corta: trácela de un extremo a otro del cuerpo.");
    Body body;
    body.center = (a + b) * 0.5f;
    body.along = (b - a) / length;
    body.length = length;
    body.width = std::max(6.0f, length / 6);
    // A line drawn by hand lies a little to one side as often as not: it is
    // steadied as a box found is, but read where it was drawn, not fitted.
    const auto readAsDrawn = [&](const Body& drawn) {
        return readBodyOrWithin(lab, {drawn, smoothedStrip(lab, drawn)}, scale).result;
    };
    PhotoResult first = readAsDrawn(body);
    if (first.readings.empty()) {
        // The photo's advice would be to draw a line, which is what was done.
        if (first.problem == kBandsNotTold)
            first.problem = kNoBandsAlongTheLine;
        return first;
    }
    return bestSupported(std::move(first), readMovedAcross(body, readAsDrawn));
}

} // namespace

PhotoResult readPhoto(const RgbImage& image)
{
    return placesCutToThePhoto(readWholePhoto(image), image);
}

PhotoResult readAlongLine(const RgbImage& image, Point from, Point to)
{
    return placesCutToThePhoto(readAlongTheLine(image, from, to), image);
}

} // namespace vision
