/*
 * Computes where the splash's foreground and branding go in a window of W x H. Sizes come first,
 * then the branding's place from the bottom, and last the foreground's height, which depends on
 * where the branding starts.
 */
#include "runner/splash_layout.h"

#include <algorithm>

namespace movra::runner {

namespace {

struct DesignSize
{
    double width;
    double height;
};

// Used only for the aspect ratios. The tablet widths equal the phone widths plus the growth added
// below (147.1015625 + 125.0859375 = 272.1875), so change them together.
constexpr DesignSize kForegroundPhone{223.32470703125, 198.99978637695312};
constexpr DesignSize kForegroundTablet{343.50152587890625, 306.0972595214844};
constexpr DesignSize kBrandingPhone{147.1015625, 49.8994140625};
constexpr DesignSize kBrandingTablet{272.1875, 92.650390625};

constexpr double kMargin = 16;

// Centred x, kept within the margins where the width allows.
double placeX(double centred, double layerWidth, double windowWidth)
{
    if (centred < kMargin)
        return kMargin;
    // When both margins cannot hold, the left one wins: a layer of 270 in a window of 300 gets 16,
    // not 14.
    return std::min(centred, std::max(windowWidth - layerWidth - kMargin, kMargin));
}

} // namespace

SplashLayout computeSplashLayout(double W, double H)
{
    // Runs from 0 at a width of 375 to 1 at 834, and stays there beyond.
    const double t = std::clamp((W - 375) / 459, 0.0, 1.0);
    const bool tablet = W >= kSplashTabletWidth;
    const DesignSize foreground = tablet ? kForegroundTablet : kForegroundPhone;
    const DesignSize branding = tablet ? kBrandingTablet : kBrandingPhone;
    const double foregroundAspect = foreground.width / foreground.height;
    const double brandingAspect = branding.width / branding.height;
    const double room = W - 48 > 1 ? W - 48 : 1;

    SplashLayout layout;
    // At 1280 x 720 with the tablet aspect, the height limit decides: 273.6 x 1.122 is about 307,
    // below 1232 and 343.5.
    layout.foregroundWidth = std::min({room, H * 0.38 * foregroundAspect, 223.32470703125 + 120.17681884765625 * t});
    layout.foregroundHeight = layout.foregroundWidth / foregroundAspect;
    layout.foregroundX = placeX(W / 2 - layout.foregroundWidth / 2 + 12.092041015625 + 7.000946044921875 * t,
                                layout.foregroundWidth, W);

    layout.brandingWidth = std::min({room, H * 0.16 * brandingAspect, 147.1015625 + 125.0859375 * t});
    layout.brandingHeight = layout.brandingWidth / brandingAspect;
    layout.brandingX = placeX(W / 2 - layout.brandingWidth / 2 - 0.05078125 + 0.81640625 * t, layout.brandingWidth, W);

    const double bottomGap = std::max((0.07584655461052955 - 0.006559093391554374 * t) * H, kMargin);
    layout.brandingY = H - bottomGap - layout.brandingHeight;

    const double centredY = (0.39470430195625195 - 0.01601283559957284 * t) * H - layout.foregroundHeight / 2;
    // The foreground moves up to stay 32 above the branding, but never above the top margin.
    layout.foregroundY = centredY < kMargin
        ? kMargin
        : std::min(centredY, std::max(layout.brandingY - 32 - layout.foregroundHeight, kMargin));
    return layout;
}

} // namespace movra::runner
