#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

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
    // application object exists. With the width (logical pixels) the window
    // opens at, only the three pictures of that design start; the others
    // decode when a window of the other design asks for them. A second call
    // before load() does nothing.
    static void prefetch(const QString &folder = QString::fromLatin1(kResourceFolder),
                         std::optional<double> windowWidth = std::nullopt);

    static bool isValid(const QImage &picture) { return !picture.isNull() && picture.width() > 0 && picture.height() > 0; }
    // The tablet pictures are optional; the three phone pictures are needed.
    bool isComplete() const
    {
        return isValid(backgroundPhone) && isValid(foregroundPhone) && isValid(brandingPhone);
    }
};

// The six pictures of one folder while they decode, side by side on
// worker threads. A design's three pictures start together, when asked for
// or at construction; each can be waited for on its own. The tablet
// pictures are large, so a phone-wide window never decodes them, and a
// tablet-wide one decodes the phone pictures only when a tablet picture
// is missing.
class PendingSplashPictures
{
public:
    // Starts the design for `windowWidth` (logical pixels), or both.
    explicit PendingSplashPictures(const QString &folder, std::optional<double> windowWidth = std::nullopt);
    ~PendingSplashPictures();
    PendingSplashPictures(const PendingSplashPictures &) = delete;
    PendingSplashPictures &operator=(const PendingSplashPictures &) = delete;

    // The prefetched decoding of `folder`, or a new one.
    static std::shared_ptr<PendingSplashPictures> take(const QString &folder);

    // The pictures a window `width` logical pixels wide shows: the tablet
    // three when it is tablet wide and all three are valid, otherwise the
    // phone three (the others null). Waits for them.
    SplashPictures picturesFor(double width);
    // Whether a window `width` logical pixels wide has a whole design to
    // show: the files' headers are read, nothing waits for the decoding.
    bool completeFor(double width);
    // Waits for all six.
    SplashPictures pictures();

private:
    struct Design
    {
        // Background, foreground, branding; shared, so that each may be
        // waited for more than once.
        std::array<std::shared_future<QImage>, 3> pictures;
        // Whether all three files start as PNG pictures (read at once).
        bool readable = false;
    };
    // The design's three decodings, started now if they were not.
    const Design &design(bool tablet);

    QString folder_;
    std::mutex mutex_;
    std::optional<Design> phone_;
    std::optional<Design> tablet_;
};

} // namespace movra::runner
