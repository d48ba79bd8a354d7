/*
 * Builds a shimmer with the base colour on both sides of the highlight; baseColor() and
 * highlightColor() rely on this order of the list.
 */
#include "core/theme/app_shimmer.h"

namespace movra::core {

AppShimmer AppShimmer::of(QRgb base, QRgb highlight)
{
    AppShimmer s;
    s.gradient.colors = {QColor::fromRgba(base), QColor::fromRgba(highlight), QColor::fromRgba(base)};
    s.gradient.stops = {0.1, 0.3, 0.4};
    s.gradient.begin = {-1, -0.3};
    s.gradient.end = {1, 0.3};
    return s;
}

} // namespace movra::core

#include "moc_app_shimmer.cpp"
