#pragma once

#include "runner/splash_pictures.h"

#include <QSize>

class QPainter;

namespace movra::runner {

// Paints the splash over `pixels` (the client area in device pixels) at
// `scale` device pixels per logical pixel: white, then the background
// scaled to cover the whole area, then the foreground and the branding
// where computeSplashLayout puts them. The painter works in device pixels.
void paintSplash(QPainter &painter, QSize pixels, double scale, const SplashPictures &pictures);

} // namespace movra::runner
