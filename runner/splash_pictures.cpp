/*
 * Decodes the splash pictures on worker threads and hands them out by design. prefetch() parks one
 * PendingSplashPictures in a global slot, and take() moves it out for a matching folder or creates
 * a new one. The pictures are then reached through design(), which starts a design's three
 * decodings on first use and keeps their shared futures; picturesFor() and pictures() wait on
 * those, while completeFor() looks just at the file headers. One mutex guards the global slot,
 * another each object's two designs.
 */
#include "runner/splash_pictures.h"

#include "runner/png_picture.h"
#include "runner/splash_layout.h"

#include <png.h>

#include <array>
#include <future>
#include <mutex>

namespace movra::runner {

namespace {

QString picturePath(const QString &folder, const QByteArray &name)
{
    return folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png");
}

QImage loadPicture(const QString &folder, const QByteArray &name, QImage::Format format)
{
    return readPngPicture(picturePath(folder, name), format);
}

// Whether the file is there and its header reads as a PNG picture; cheap,
// it decodes nothing.
bool startsAsPicture(const QString &folder, const QByteArray &name)
{
    const QByteArray bytes = readPictureFile(picturePath(folder, name));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (bytes.isEmpty() || !png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return false;
    const bool sized = png.width > 0 && png.height > 0;
    // No finish call follows, so the state libpng allocated for reading has to be freed here.
    png_image_free(&png);
    return sized;
}

// The decoding of one folder, started by prefetch() and not taken yet.
std::mutex prefetchMutex;
std::shared_ptr<PendingSplashPictures> prefetched;

bool tabletWide(double width)
{
    return width >= kSplashTabletWidth;
}

} // namespace

PendingSplashPictures::PendingSplashPictures(const QString &folder, std::optional<double> windowWidth)
    : folder_(folder)
{
    if (!windowWidth || !tabletWide(*windowWidth))
        design(false);
    if (!windowWidth || tabletWide(*windowWidth))
        design(true);
}

// The last future of a std::async task waits for it, so destruction blocks until the started
// decodings end.
PendingSplashPictures::~PendingSplashPictures() = default;

const PendingSplashPictures::Design &PendingSplashPictures::design(bool tablet)
{
    // Held through the header reads, so two threads cannot start a design twice. The returned
    // reference outlives the lock because a filled slot is never replaced.
    std::lock_guard lock(mutex_);
    auto &slot = tablet ? tablet_ : phone_;
    if (!slot) {
        // The background is drawn as an opaque copy: its alpha is dropped
        // here, once (transparent parts turn black).
        constexpr auto opaque = QImage::Format_RGB32;
        constexpr auto blended = QImage::Format_ARGB32_Premultiplied;
        const char *suffix = tablet ? "_tablet" : "_phone";
        Design made;
        made.readable = true;
        const auto start = [&](const char *role, QImage::Format format) {
            const QByteArray name = QByteArray("figma_splash_") + role + suffix;
            // After one bad header the remaining files are not checked, yet their decoding still
            // starts.
            made.readable = made.readable && startsAsPicture(folder_, name);
            return std::async(std::launch::async, loadPicture, folder_, name, format).share();
        };
        made.pictures = {start("background", opaque), start("foreground", blended), start("branding", blended)};
        slot.emplace(std::move(made));
    }
    return *slot;
}

std::shared_ptr<PendingSplashPictures> PendingSplashPictures::take(const QString &folder)
{
    {
        std::lock_guard lock(prefetchMutex);
        // A prefetch of another folder stays in the slot.
        if (prefetched && prefetched->folder_ == folder)
            return std::exchange(prefetched, nullptr);
    }
    return std::make_shared<PendingSplashPictures>(folder);
}

SplashPictures PendingSplashPictures::picturesFor(double width)
{
    SplashPictures shown;
    if (tabletWide(width)) {
        const auto &t = design(true).pictures;
        shown.backgroundTablet = t[0].get();
        shown.foregroundTablet = t[1].get();
        shown.brandingTablet = t[2].get();
        if (SplashPictures::isValid(shown.backgroundTablet) && SplashPictures::isValid(shown.foregroundTablet)
            && SplashPictures::isValid(shown.brandingTablet))
            return shown;
        // Drops the valid tablet pictures too: paintSplash prefers them layer by layer and would
        // mix the designs.
        shown = {};
    }
    const auto &p = design(false).pictures;
    shown.backgroundPhone = p[0].get();
    shown.foregroundPhone = p[1].get();
    shown.brandingPhone = p[2].get();
    return shown;
}

bool PendingSplashPictures::completeFor(double width)
{
    return (tabletWide(width) && design(true).readable) || design(false).readable;
}

SplashPictures PendingSplashPictures::pictures()
{
    // Both designs start before the first get(), so all six decode in parallel.
    const auto &p = design(false).pictures;
    const auto &t = design(true).pictures;
    return SplashPictures{p[0].get(), t[0].get(), p[1].get(), t[1].get(), p[2].get(), t[2].get()};
}

void SplashPictures::prefetch(const QString &folder, std::optional<double> windowWidth)
{
    std::lock_guard lock(prefetchMutex);
    // The slot is empty again after take(), so a later call can start anew.
    if (!prefetched)
        prefetched = std::make_shared<PendingSplashPictures>(folder, windowWidth);
}

SplashPictures SplashPictures::load(const QString &folder)
{
    return PendingSplashPictures::take(folder)->pictures();
}

} // namespace movra::runner
