#pragma once

#include <QImage>
#include <QString>

namespace movra::runner {

// The six splash pictures, decoded once when the splash is shown. A picture
// that is missing or cannot be decoded is a null image.
struct SplashPictures
{
    QImage backgroundPhone;
    QImage backgroundTablet;
    QImage foregroundPhone;
    QImage foregroundTablet;
    QImage brandingPhone;
    QImage brandingTablet;

    // The resource folder that holds the program's own pictures.
    static constexpr const char *kResourceFolder = ":/movra/splash";

    // Loads figma_splash_{background,foreground,branding}_{phone,tablet}.png
    // from `folder`: the backgrounds opaque, the others premultiplied.
    static SplashPictures load(const QString &folder = QString::fromLatin1(kResourceFolder));

    static bool isValid(const QImage &picture) { return !picture.isNull() && picture.width() > 0 && picture.height() > 0; }
    // The tablet pictures are optional; the three phone pictures are needed.
    bool isComplete() const
    {
        return isValid(backgroundPhone) && isValid(foregroundPhone) && isValid(brandingPhone);
    }
};

} // namespace movra::runner
