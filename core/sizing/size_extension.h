#pragma once

#include "core/sizing/size_units.h"

namespace movra::core {

// Design-unit sizes at the current window (SizeUnits::current()); all but
// rpxAt throw std::logic_error before the screen-size adapter is configured.
double rpx(double v);
double rpxAt(double v, double width);
double calcWidth(double v, const CalcWidthArgs &args = {});
double landscapeRpx(double v, const LandscapeRpxArgs &args = {});
double dw(double v, double phone, std::optional<double> landscapeW = {});
double dh(double v, double phone, std::optional<double> landscapeH = {});
double dr(double v, double phone, std::optional<double> landscapeR = {});
double rpxModel(double tablet, double phone);
double calcScreenWidth(double width);

// The window's top padding (the status bar) and bottom padding (the safe
// area) in logical pixels, as the root view configured the adapter; both 0
// on the desktop. They throw std::logic_error before it is configured.
double statusBarHeight();
double bottomSafeHeight();

} // namespace movra::core
