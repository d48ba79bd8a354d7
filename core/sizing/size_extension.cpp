/*
 * Offers sizing as free functions. Those that depend on the window take a fresh snapshot or read
 * the adapter on each call, so a result holds for the window at that moment and does not follow
 * later changes.
 */
#include "core/sizing/size_extension.h"

#include "core/sizing/screen_size_adapter.h"

namespace movra::core {

double rpx(double v) { return SizeUnits::current().rpx(v); }
// Static in SizeUnits, so no snapshot is taken and the adapter is not read.
double rpxAt(double v, double width) { return SizeUnits::rpxAt(v, width); }
double calcWidth(double v, const CalcWidthArgs &args) { return SizeUnits::current().calcWidth(v, args); }
double landscapeRpx(double v, const LandscapeRpxArgs &args) { return SizeUnits::current().landscapeRpx(v, args); }
double dw(double v, double phone, std::optional<double> landscapeW) { return SizeUnits::current().dw(v, phone, landscapeW); }
double dh(double v, double phone, std::optional<double> landscapeH) { return SizeUnits::current().dh(v, phone, landscapeH); }
double dr(double v, double phone, std::optional<double> landscapeR) { return SizeUnits::current().dr(v, phone, landscapeR); }
double rpxModel(double tablet, double phone) { return SizeUnits::current().rpxModel(tablet, phone); }
double calcScreenWidth(double width) { return SizeUnits::current().calcScreenWidth(width); }
// The paddings are not part of SizeUnits, so they come straight from the adapter and are not
// scaled.
double statusBarHeight() { return ScreenSizeAdapter::instance().topPadding(); }
double bottomSafeHeight() { return ScreenSizeAdapter::instance().bottomPadding(); }

} // namespace movra::core
