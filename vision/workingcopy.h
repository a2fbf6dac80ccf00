#pragma once
// The photo as the reader works on it: no larger than it needs to be, its
// light balanced to grey; and how far apart two colours lie in CIELAB.
#include "vision/reader.h"

#include <opencv2/core.hpp>

namespace vision {

inline constexpr int kWorkingSide = 640; // photos are read at most this large

// The picture as floating-point RGB in 0 … 1, no larger than `side` on its
// longer side, with `scale` the copy's size for the photo's; the working
// copy has its light balanced to grey as well.
cv::Mat shrunkCopy(const RgbImage& image, double& scale, int side = kWorkingSide);
cv::Mat workingCopy(const RgbImage& image, double& scale, int side = kWorkingSide);

// Whether enough of a CIELAB picture has colour for bands to be told apart.
bool hasColour(const cv::Mat& lab);

float squaredDistance(const cv::Vec3f& a, const cv::Vec3f& b);
float deltaE(const cv::Vec3f& a, const cv::Vec3f& b);

} // namespace vision
