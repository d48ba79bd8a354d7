/*
 * Picks the one side, in device pixels, that a picture is decoded at, trying the width first and
 * the height only if the width gives nothing.
 */
#include "vanto_image/src/cache/image_decode_size.h"

#include <cmath>

namespace movra::vanto_image {

namespace {

// Larger sides are beyond any picture a page shows.
constexpr double kLargestDecodeSide = 16384;

int decodePixelsOf(double side, double devicePixelRatio)
{
    if (!std::isfinite(side) || side <= 0)
        return 0;
    // std::round rounds halves away from zero.
    return int(std::min(std::round(side * devicePixelRatio), kLargestDecodeSide));
}

} // namespace

QSize imageDecodeSize(double width, double height, double layoutMaxWidth, double layoutMaxHeight,
                      double devicePixelRatio)
{
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0)
        devicePixelRatio = 1;
    // With no width, a layout maximum of 360 at ratio 3 gives (1080, 0). If that maximum is
    // infinite, a height of 200 at ratio 2 gives (0, 400).
    const double w = std::isnan(width) ? layoutMaxWidth : width;
    if (const int pixels = decodePixelsOf(w, devicePixelRatio); pixels > 0)
        return QSize(pixels, 0);
    const double h = std::isnan(height) ? layoutMaxHeight : height;
    return QSize(0, decodePixelsOf(h, devicePixelRatio));
}

} // namespace movra::vanto_image
