#pragma once

namespace movra::runner {

// Where the splash's foreground illustration and branding strip go, in
// logical pixels.
struct SplashLayout
{
    double foregroundX = 0;
    double foregroundY = 0;
    double foregroundWidth = 0;
    double foregroundHeight = 0;
    double brandingX = 0;
    double brandingY = 0;
    double brandingWidth = 0;
    double brandingHeight = 0;

    bool operator==(const SplashLayout &) const = default;
};

// Windows at least this wide (logical pixels) use the tablet design.
inline constexpr double kSplashTabletWidth = 600;

// The layout for a window of `width` x `height` logical pixels. The width
// caps grow linearly from the phone design at 375 to the tablet design at
// 834; both layers keep at least 16 from the sides, the foreground 16 from
// the top and 32 above the branding, as far as the size allows.
SplashLayout computeSplashLayout(double width, double height);

} // namespace movra::runner
