#pragma once

#include <QSizeF>

namespace movra::core {

// The device class a window is laid out for.
enum class WindowLayoutMode { phone, tabletPortrait, tabletLandscape };

// Phone under 600 wide; tablet landscape when at least 840 wide, at least
// 600 high and wider than high; tablet portrait otherwise (also for NaN).
WindowLayoutMode resolveWindowLayout(const QSizeF &availableSize);

// The reference size pages are designed on for a mode.
QSizeF designSizeOf(WindowLayoutMode mode);

// The process-wide mode of the last layout of the root view (phone at start).
WindowLayoutMode currentWindowLayout();
// Sets the current mode from the available window size of the root view.
void syncWindowLayout(const QSizeF &availableSize);

bool isPad();
bool isPhonePortrait();
bool isPadPortrait();
bool isPadLandscape();

// Window size minus the view padding, each side clamped at zero.
QSizeF availableSizeOf(const QSizeF &windowSize, qreal paddingLeft, qreal paddingTop,
                       qreal paddingRight, qreal paddingBottom);

} // namespace movra::core
