#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <future>
#include <memory>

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
    // from `folder`: the backgrounds opaque, the others premultiplied. The
    // six are decoded side by side on worker threads; when prefetch() was
    // called for the same folder, load() takes that result (waiting for what
    // is left of it) instead.
    static SplashPictures load(const QString &folder = QString::fromLatin1(kResourceFolder));
    // Starts decoding the pictures of `folder` in the background, so that
    // the decoding overlaps the program's start; it may be called before the
    // application object exists. A second call before load() does nothing.
    static void prefetch(const QString &folder = QString::fromLatin1(kResourceFolder));

    static bool isValid(const QImage &picture) { return !picture.isNull() && picture.width() > 0 && picture.height() > 0; }
    // The tablet pictures are optional; the three phone pictures are needed.
    bool isComplete() const
    {
        return isValid(backgroundPhone) && isValid(foregroundPhone) && isValid(brandingPhone);
    }
};

// The six pictures of one folder while they decode, side by side on
// worker threads. Each can be waited for on its own: the phone pictures,
// which decide whether the splash is shown, are small and come first.
class PendingSplashPictures
{
public:
    explicit PendingSplashPictures(const QString &folder);
    ~PendingSplashPictures();
    PendingSplashPictures(const PendingSplashPictures &) = delete;
    PendingSplashPictures &operator=(const PendingSplashPictures &) = delete;

    // The prefetched decoding of `folder`, or a new one.
    static std::shared_ptr<PendingSplashPictures> take(const QString &folder);

    // Waits for the three phone pictures; true when all are valid.
    bool phoneComplete();
    // Waits for all six.
    SplashPictures pictures();

private:
    QString folder_;
    // In the order of SplashPictures' fields; shared, so that each may be
    // waited for more than once.
    std::array<std::shared_future<QImage>, 6> pictures_;
};

} // namespace movra::runner
