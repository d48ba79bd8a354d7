#include "runner/splash_pictures.h"

#include <QImageReader>

namespace movra::runner {

namespace {

QImage loadPicture(const QString &folder, const char *name, QImage::Format format)
{
    QImageReader reader(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"), "png");
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(format);
}

} // namespace

SplashPictures SplashPictures::load(const QString &folder)
{
    SplashPictures pictures;
    // The background is drawn as an opaque copy: its alpha is dropped here,
    // once (transparent parts turn black).
    constexpr auto opaque = QImage::Format_RGB32;
    constexpr auto blended = QImage::Format_ARGB32_Premultiplied;
    pictures.backgroundPhone = loadPicture(folder, "figma_splash_background_phone", opaque);
    pictures.backgroundTablet = loadPicture(folder, "figma_splash_background_tablet", opaque);
    pictures.foregroundPhone = loadPicture(folder, "figma_splash_foreground_phone", blended);
    pictures.foregroundTablet = loadPicture(folder, "figma_splash_foreground_tablet", blended);
    pictures.brandingPhone = loadPicture(folder, "figma_splash_branding_phone", blended);
    pictures.brandingTablet = loadPicture(folder, "figma_splash_branding_tablet", blended);
    return pictures;
}

} // namespace movra::runner
