#pragma once
// A body straightened to lie along the x axis, and the bands split from it:
// the runs of columns whose colour stands out from the body's own.
#include "vision/bodies.h"

#include <opencv2/core.hpp>

#include <utility>
#include <vector>

namespace vision {

inline constexpr std::size_t kMostBands = 6; // of any resistor

struct Band {
    int from = 0; // columns of the straightened body
    int to = 0;
    cv::Vec3f lab;
    float peak = 0; // its largest ΔE from the body
};

// A body with its smoothed strip.
struct StraightBody {
    Body body;
    cv::Mat strip;
};

// The bands of a straightened body, left to right, with the widest run of
// columns that stand out clearly from the body (the ends included; {0, -1}
// where none does): a body read wrongly stands out so as a whole.
struct BandsFound {
    std::vector<Band> bands;
    std::pair<int, int> widestRun{0, -1}; // the widest run of columns that stand out from the body
    std::pair<int, int> ownColour{0, -1}; // where more bands stand than any resistor has: the body's colour around the middle
};

BandsFound bandsOf(const cv::Mat& strip);

// The body turned to lie along the x axis, with glare smoothed away.
cv::Mat smoothedStrip(const cv::Mat& lab, const Body& body);

// The body as far as its own colour goes, from a box that may stop short of
// it or run on past it.
StraightBody fittedToItsColour(const cv::Mat& lab, const Body& found);

// Whether bands are as wide as bands printed alike.
bool evenlyWide(const std::vector<Band>& bands);

} // namespace vision
