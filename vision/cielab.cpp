// CIELAB through a table, not by the formulas pixel by pixel.
//
// The colour classes were measured on the CIELAB values of OpenCV's
// floating-point conversion: it works the formulas out at 33 points a side
// (every 1/32 of each channel) and interpolates between them in sixteenths
// of a step, up to 0.6 off the formulas in dark colours. An exact conversion
// moves the reader's figures by a few points either way, as any small change
// does (see docs/photo-reader-log.md), so the reader keeps those values. It builds the
// same table itself: OpenCV builds it, and tables the reader never uses, in
// software floating point the first time, which cost the first photo of
// every session over 100 ms. Here the same steps in the same order are
// worked out in hardware, the cube root in OpenCV's software floating point
// only where the C library's might round a value the other way: the same
// values to the bit (test_photoreader holds them to that) in a few
// milliseconds. The reader's values no longer depend on OpenCV's version.
#include "vision/cielab.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/softfloat.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vision {
namespace {

constexpr int kSteps = 32;                      // table steps along a channel
constexpr int kPoints = kSteps + 1;             // table points along a channel
constexpr int kOne = 1 << 14;                   // a channel's 1, and the table's 1, in fixed point
constexpr int kCellShift = 9;                   // kOne / kSteps = 1 << kCellShift
constexpr int kFractionShift = kCellShift - 4;  // a step interpolated in sixteenths
constexpr int kSixteenths = 16;
constexpr int kPlaces = kSixteenths + 1;        // places in a cell along a channel, both ends counted
constexpr int kWeightShift = 12;                // three weights of up to 16 multiplied

// A table point, in kOne: L / 100, (a + 128) / 256 and (b + 128) / 256.
struct LabPoint {
    std::int16_t l, a, b;
};

// The sRGB transfer curve undone: linear light from a stored value.
float linear(float stored)
{
    const double v = stored;
    return float(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / (1.0 + 0.055), 2.4));
}

// CIELAB's f(t), with the C library's cube root or OpenCV's, which works in
// software floating point.
template <bool kOpenCvRoot>
float labF(float t)
{
    constexpr float kThreshold = 216.0f / 24389.0f;
    constexpr float kSlope = 841.0f / 108.0f;
    constexpr float kOffset = 16.0f / 116.0f;
    if (t <= kThreshold)
        return std::fma(t, kSlope, kOffset);
    return kOpenCvRoot ? float(cv::cbrt(cv::softfloat(t))) : std::cbrt(t);
}

using Row = std::array<float, 3>; // of the matrix from linear sRGB to XYZ over the white

// The rows of the sRGB matrix, each divided by the D65 white's component.
std::array<Row, 3> toXyzOverWhite()
{
    constexpr double kMatrix[3][3] = {{0.412453, 0.357580, 0.180423}, {0.212671, 0.715160, 0.072169}, {0.019334, 0.119193, 0.950227}};
    constexpr double kWhite[3] = {0.950456, 1.0, 1.088754};
    std::array<Row, 3> rows{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            rows[std::size_t(i)][std::size_t(k)] = float(kMatrix[i][k] * (1.0 / kWhite[i]));
    return rows;
}

// A table point's L, a and b in the table's fixed point, not yet rounded:
// L / 100, (a + 128) / 256 and (b + 128) / 256 of kOne.
struct Unrounded {
    float l, a, b;
};

template <bool kOpenCvRoot>
Unrounded unroundedLabOf(float r, float g, float b, const std::array<Row, 3>& m)
{
    // Summed blue first: the same sum in another order may differ in its last bit.
    const float x = b * m[0][2] + g * m[0][1] + r * m[0][0];
    const float y = b * m[1][2] + g * m[1][1] + r * m[1][0];
    const float z = b * m[2][2] + g * m[2][1] + r * m[2][0];
    const float fx = labF<kOpenCvRoot>(x), fy = labF<kOpenCvRoot>(y), fz = labF<kOpenCvRoot>(z);
    const float lightness = y > 216.0f / 24389.0f ? 116.0f * fy - 16.0f : (24389.0f / 27.0f) * y;
    const float one = float(kOne);
    return {one * lightness / 100.0f, one * (500.0f * (fx - fy) + 128.0f) / 256.0f,
            one * (200.0f * (fy - fz) + 128.0f) / 256.0f};
}

// The C library's cube root and OpenCV's differ by a last bit now and
// then. That moves a point's values, in fixed point, by less than
// 0.02 (two last bits of a root near 1, times 500, in 1/64): only a value
// that close to halfway between two fixed-point values may round the other
// way. OpenCV's root is slow, so a point is worked out with it again
// only where a value lies within kNearHalfway of halfway.
constexpr float kNearHalfway = 0.05f;

bool nearHalfway(float v)
{
    return std::abs(v - std::floor(v) - 0.5f) < kNearHalfway;
}

LabPoint labOf(float r, float g, float b, const std::array<Row, 3>& m)
{
    Unrounded point = unroundedLabOf<false>(r, g, b, m);
    if (nearHalfway(point.l) || nearHalfway(point.a) || nearHalfway(point.b))
        point = unroundedLabOf<true>(r, g, b, m);
    return {std::int16_t(cvRound(point.l)), std::int16_t(cvRound(point.a)), std::int16_t(cvRound(point.b))};
}

std::size_t indexOf(int r, int g, int b, int side)
{
    return std::size_t(r) + std::size_t(side) * (std::size_t(g) + std::size_t(side) * std::size_t(b));
}

// The table's points, every 1/32 of each channel.
std::vector<LabPoint> tablePoints()
{
    std::array<float, kPoints> stored{};
    for (int i = 0; i < kPoints; ++i)
        stored[std::size_t(i)] = linear(float(i) / float(kSteps));
    const std::array<Row, 3> m = toXyzOverWhite();
    std::vector<LabPoint> points(std::size_t(kPoints) * kPoints * kPoints);
    // A blue plane at a time; two cores build two.
    cv::parallel_for_(cv::Range(0, kPoints), [&](const cv::Range& planes) {
        for (int b = planes.start; b < planes.end; ++b)
            for (int g = 0; g < kPoints; ++g)
                for (int r = 0; r < kPoints; ++r)
                    points[indexOf(r, g, b, kPoints)] = labOf(stored[std::size_t(r)], stored[std::size_t(g)], stored[std::size_t(b)], m);
    });
    return points;
}

// A cell of the table: its eight corners' L, a and b, each by corner (red
// the lowest bit of a corner's number, blue the highest), side by side so
// that a colour finds all it needs together, eight to a vector register.
struct Cell {
    std::int16_t l[8], a[8], b[8];
};

std::vector<Cell> builtTable()
{
    const std::vector<LabPoint> points = tablePoints();
    std::vector<Cell> cells(std::size_t(kSteps) * kSteps * kSteps);
    for (int b = 0; b < kSteps; ++b)
        for (int g = 0; g < kSteps; ++g)
            for (int r = 0; r < kSteps; ++r) {
                Cell& cell = cells[indexOf(r, g, b, kSteps)];
                for (std::size_t corner = 0; corner < 8; ++corner) {
                    const LabPoint& p = points[indexOf(r + int(corner & 1), g + int((corner >> 1) & 1), b + int(corner >> 2), kPoints)];
                    cell.l[corner] = p.l;
                    cell.a[corner] = p.a;
                    cell.b[corner] = p.b;
                }
            }
    return cells;
}

struct Weights {
    std::int16_t corner[8]; // in 1/4096
};

// The weights of a cell's corners, for every place in it: how far along
// each channel, in sixteenths (0 … 16: white lies at the far end of the
// last cell).
std::vector<Weights> builtWeights()
{
    std::vector<Weights> all(std::size_t(kPlaces) * kPlaces * kPlaces);
    for (int b = 0; b < kPlaces; ++b)
        for (int g = 0; g < kPlaces; ++g)
            for (int r = 0; r < kPlaces; ++r) {
                const std::array<int, 3> far{r, g, b};
                Weights& weights = all[indexOf(r, g, b, kPlaces)];
                for (std::size_t corner = 0; corner < 8; ++corner) {
                    int weight = 1;
                    for (std::size_t c = 0; c < 3; ++c)
                        weight *= (corner >> c) & 1 ? far[c] : kSixteenths - far[c];
                    weights.corner[corner] = std::int16_t(weight);
                }
            }
    return all;
}

struct Table {
    std::vector<Cell> cells = builtTable();
    std::vector<Weights> weights = builtWeights();
};

const Table& table()
{
    static const Table built;
    return built;
}

// A channel's cell and how far into it, in sixteenths.
struct Place {
    int cell;
    int far;
};

Place placeOf(float v)
{
    const int fixed = cvRound((v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * float(kOne)); // NaN as 0
    const int cell = fixed < kOne ? fixed >> kCellShift : kSteps - 1;
    return {cell, (fixed - (cell << kCellShift)) >> kFractionShift};
}

// The eight corners weighed and summed at once, in one vector register: this
// runs for every pixel.
int dot(const std::int16_t (&values)[8], const Weights& weights)
{
    const int sum = cv::v_reduce_sum(cv::v_dotprod(cv::v_load(values), cv::v_load(weights.corner)));
    return (sum + (1 << (kWeightShift - 1))) >> kWeightShift;
}

// Between the eight corners of a colour's cell, each weighed by sixteenths
// of a step along each channel, in integers: the sums are exact.
void interpolate(const Table& table, const float* rgb, float* lab)
{
    const Place r = placeOf(rgb[0]), g = placeOf(rgb[1]), b = placeOf(rgb[2]);
    const Cell& cell = table.cells[indexOf(r.cell, g.cell, b.cell, kSteps)];
    const Weights& weights = table.weights[indexOf(r.far, g.far, b.far, kPlaces)];
    lab[0] = float(dot(cell.l, weights)) * (100.0f / float(kOne));
    lab[1] = float(dot(cell.a, weights)) * (256.0f / float(kOne)) - 128.0f;
    lab[2] = float(dot(cell.b, weights)) * (256.0f / float(kOne)) - 128.0f;
}

} // namespace

cv::Mat toLab(const cv::Mat& rgb)
{
    CV_Assert(rgb.type() == CV_32FC3);
    const Table& converter = table();
    cv::Mat lab(rgb.size(), CV_32FC3);
    cv::parallel_for_(cv::Range(0, rgb.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            const float* in = rgb.ptr<float>(y);
            float* out = lab.ptr<float>(y);
            for (int x = 0; x < 3 * rgb.cols; x += 3)
                interpolate(converter, in + x, out + x);
        }
    });
    return lab;
}

} // namespace vision
