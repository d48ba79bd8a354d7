/*
 * Sorts window sizes into layout modes and keeps the latest mode in one process-wide variable.
 * syncWindowLayout() is its only writer, so currentWindowLayout() and the isPad family answer for
 * the size last synced.
 */
#include "core/layout/window_layout.h"

#include <algorithm>
#include <cmath>

namespace movra::core {

namespace {
WindowLayoutMode g_windowLayout = WindowLayoutMode::phone;
}

WindowLayoutMode resolveWindowLayout(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w < 600)
        return WindowLayoutMode::phone;
    // 1024 x 768 passes all three tests; 800 x 1200 is too narrow and 1000 x 500 too low, so both
    // end as tabletPortrait.
    if (w >= 840 && h >= 600 && w > h)
        return WindowLayoutMode::tabletLandscape;
    return WindowLayoutMode::tabletPortrait;
}

QSizeF designSizeOf(WindowLayoutMode mode)
{
    switch (mode) {
    case WindowLayoutMode::phone:
        return {375, 812};
    case WindowLayoutMode::tabletPortrait:
        return {834, 1251};
    case WindowLayoutMode::tabletLandscape:
        return {1251, 834};
    }
    // Reached only by a value outside the enumeration.
    return {375, 812};
}

WindowLayoutMode currentWindowLayout() { return g_windowLayout; }

void syncWindowLayout(const QSizeF &availableSize) { g_windowLayout = resolveWindowLayout(availableSize); }

bool isPad() { return g_windowLayout != WindowLayoutMode::phone; }
bool isPhonePortrait() { return g_windowLayout == WindowLayoutMode::phone; }
bool isPadPortrait() { return g_windowLayout == WindowLayoutMode::tabletPortrait; }
bool isPadLandscape() { return g_windowLayout == WindowLayoutMode::tabletLandscape; }

QSizeF availableSizeOf(const QSizeF &windowSize, qreal left, qreal top, qreal right, qreal bottom)
{
    // A width of 100 with paddings of 60 and 60 gives 0, not -20.
    return {std::max<qreal>(0, windowSize.width() - left - right),
            std::max<qreal>(0, windowSize.height() - top - bottom)};
}

} // namespace movra::core
