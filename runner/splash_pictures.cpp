#include "runner/splash_pictures.h"

#include "runner/splash_layout.h"

#include <QFile>
#include <QResource>

#include <png.h>

#include <array>
#include <future>
#include <mutex>

namespace movra::runner {

namespace {

// The file's bytes. Resources are read through QResource, which, unlike
// QFile, needs no application object and no thread data.
QByteArray readFile(const QString &path)
{
    if (path.startsWith(u':')) {
        const QResource resource(path);
        return resource.isValid() ? resource.uncompressedData() : QByteArray();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes a PNG file into `format` (RGB32: opaque, the colour laid over
// black; otherwise ARGB32 premultiplied). A null image when it is missing or
// not a PNG picture. Touches no Qt state besides the image memory.
QImage loadPicture(const QString &folder, const QByteArray &name, QImage::Format format)
{
    const QByteArray bytes = readFile(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    if (bytes.isEmpty())
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return {};
    // BGRA bytes are QImage's 32-bit pixels on little-endian machines.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(int(png.width), int(png.height), format);
    if (picture.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (!png_image_finish_read(&png, nullptr, picture.bits(), picture.bytesPerLine(), nullptr))
        return {};
    // Opaque pixels stay as they are; only the others are premultiplied.
    const bool opaque = format == QImage::Format_RGB32;
    const int width = picture.width();
    const int height = picture.height();
    uchar *bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 255)
                continue;
            const QRgb pixel = qPremultiply(line[x]);
            line[x] = opaque ? (pixel | 0xff000000u) : pixel;
        }
    }
    return picture;
}

// Whether the file is there and its header reads as a PNG picture; cheap,
// it decodes nothing.
bool startsAsPicture(const QString &folder, const QByteArray &name)
{
    const QByteArray bytes = readFile(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (bytes.isEmpty() || !png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return false;
    const bool sized = png.width > 0 && png.height > 0;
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

PendingSplashPictures::~PendingSplashPictures() = default;

const PendingSplashPictures::Design &PendingSplashPictures::design(bool tablet)
{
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
    const auto &p = design(false).pictures;
    const auto &t = design(true).pictures;
    return SplashPictures{p[0].get(), t[0].get(), p[1].get(), t[1].get(), p[2].get(), t[2].get()};
}

void SplashPictures::prefetch(const QString &folder, std::optional<double> windowWidth)
{
    std::lock_guard lock(prefetchMutex);
    if (!prefetched)
        prefetched = std::make_shared<PendingSplashPictures>(folder, windowWidth);
}

SplashPictures SplashPictures::load(const QString &folder)
{
    return PendingSplashPictures::take(folder)->pictures();
}

} // namespace movra::runner
