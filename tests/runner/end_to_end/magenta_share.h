#pragma once

#include <QImage>

namespace movra::runner::e2e {

// The share of a grid of pixels (every fifth in both directions) in the
// test page's magenta.
inline double magentaShare(const QImage &image)
{
    int magenta = 0;
    int all = 0;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5, ++all)
            magenta += image.pixel(x, y) == qRgb(255, 0, 255);
    return all ? double(magenta) / all : 0;
}

} // namespace movra::runner::e2e
