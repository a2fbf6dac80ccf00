#include "vision/workingcopy.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vision {
namespace {

// The light is balanced by shades of grey: each channel's mean of this power.
// A dim photo is brought up to kDimmestLevel, so that its bands stand out from
// the body by as much as in a photo well lit.
constexpr double kBalanceNorm = 6.0;
constexpr double kDimmestLevel = 0.45;

} // namespace

cv::Mat shrunkCopy(const RgbImage& image, double& scale, int side)
{
    const cv::Mat wrapped(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.pixels), image.stride);
    scale = std::min(1.0, double(side) / std::max(image.width, image.height));
    cv::Mat small;
    cv::resize(wrapped, small, cv::Size(), scale, scale, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Mat rgb;
    small.convertTo(rgb, CV_32FC3, 1.0 / 255.0);
    return rgb;
}

// The light is balanced so that the photo averages to grey, at least as
// bright as kDimmestLevel.
cv::Mat workingCopy(const RgbImage& image, double& scale, int side)
{
    cv::Mat rgb = shrunkCopy(image, scale, side);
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

} // namespace vision
