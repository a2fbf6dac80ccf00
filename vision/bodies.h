#pragma once
// Where the resistors' bodies lie in a photo: what stands out from its
// background, thick enough to be a body and holding bands.
#include <opencv2/core.hpp>

#include <vector>

namespace vision {

inline constexpr float kMostElongated = 9.0f; // a body's length for its width, at most

struct Body {
    cv::Point2f center;
    cv::Point2f along; // unit vector along the axis
    float length = 0;
    float width = 0;
};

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
    cv::Rect standingOut; // around all that stands out from the background (empty where nothing does)
};

// The likely places of the bodies in a working copy (CIELAB), largest first.
CandidateBodies candidateBodies(const cv::Mat& lab);

// A body along a box, and the box around a body.
Body bodyOf(const cv::RotatedRect& box);
cv::RotatedRect boxOf(const Body& body);

bool holds(const cv::RotatedRect& box, cv::Point2f point);
bool shapedLikeABody(const cv::RotatedRect& box);
cv::RotatedRect turnedAcross(const cv::RotatedRect& band, cv::Size photo);

} // namespace vision
