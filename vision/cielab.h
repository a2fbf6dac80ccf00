#pragma once
// sRGB to CIELAB (D65 white), as the reader's colour classes were measured.
#include <opencv2/core.hpp>

namespace vision {

// A floating-point RGB picture in 0 … 1 (values outside are taken as 0 or 1)
// as CIELAB: L in 0 … 100, a and b within about ±110.
cv::Mat toLab(const cv::Mat& rgb);

} // namespace vision
