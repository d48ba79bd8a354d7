/*
 * Draws the splash bottom to top on a white ground: a background that covers the area, then the
 * foreground and the branding. Sizes arrive in device pixels and are divided by the scale to
 * choose the design and compute the layout in logical pixels; drawPicture multiplies the result
 * back. Null pictures are skipped, so whatever lies below them shows.
 */
#include "runner/splash_painter.h"

#include "runner/splash_layout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace movra::runner {

namespace {

// Blends the picture, stretched, over what is painted already.
void drawPicture(QPainter &painter, const QImage &picture, double x, double y, double width, double height,
                 double scale)
{
    if (!SplashPictures::isValid(picture))
        return;
    const QRect target(static_cast<int>(std::lround(scale * x)), static_cast<int>(std::lround(scale * y)),
                       static_cast<int>(std::lround(scale * width)), static_cast<int>(std::lround(scale * height)));
    // An extent that rounds to zero, such as 0.3 at scale 1.5 (0.45), draws nothing.
    if (target.width() <= 0 || target.height() <= 0)
        return;
    painter.drawImage(target, picture);
}

} // namespace

void paintSplash(QPainter &painter, QSize pixels, double scale, const SplashPictures &pictures)
{
    const int W = pixels.width();
    const int H = pixels.height();
    if (W <= 0 || H <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRect(0, 0, W, H), Qt::white);
    if (scale <= 0)
        scale = 1;
    // The design follows the logical width: 1080 pixels at scale 2 are 540, the phone design,
    // while at 1.5 they are 720, the tablet one.
    const double w = W / scale;
    const double h = H / scale;
    const bool tablet = w >= kSplashTabletWidth;

    const QImage &background = tablet && SplashPictures::isValid(pictures.backgroundTablet) ? pictures.backgroundTablet
                                                                                             : pictures.backgroundPhone;
    if (SplashPictures::isValid(background)) {
        // The larger ratio covers both sides: a 1000 x 2000 picture in 1200 x 1600 gives max(0.8,
        // 1.2) = 1.2, so 1200 x 2400 at y = -400, cut equally above and below.
        const double s = std::max(double(H) / background.height(), double(W) / background.width());
        const int dw = static_cast<int>(std::lround(background.width() * s));
        const int dh = static_cast<int>(std::lround(background.height() * s));
        // Opaque (SplashPictures drops the background's alpha).
        painter.drawImage(QRect((W - dw) / 2, (H - dh) / 2, dw, dh), background);
    }

    const SplashLayout layout = computeSplashLayout(w, h);
    drawPicture(painter,
                tablet && SplashPictures::isValid(pictures.foregroundTablet) ? pictures.foregroundTablet
                                                                             : pictures.foregroundPhone,
                layout.foregroundX, layout.foregroundY, layout.foregroundWidth, layout.foregroundHeight, scale);
    drawPicture(painter,
                tablet && SplashPictures::isValid(pictures.brandingTablet) ? pictures.brandingTablet
                                                                           : pictures.brandingPhone,
                layout.brandingX, layout.brandingY, layout.brandingWidth, layout.brandingHeight, scale);
    painter.restore();
}

} // namespace movra::runner
