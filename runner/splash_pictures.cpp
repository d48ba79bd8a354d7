#include "runner/splash_pictures.h"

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
QImage loadPicture(const QString &folder, const char *name, QImage::Format format)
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
    const bool opaque = format == QImage::Format_RGB32;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = qPremultiply(line[x]);
            line[x] = opaque ? (pixel | 0xff000000u) : pixel;
        }
    }
    return picture;
}

// The six decodings of one folder, running.
// The decoding of one folder, started by prefetch() and not taken yet.
std::mutex prefetchMutex;
std::shared_ptr<PendingSplashPictures> prefetched;

} // namespace

PendingSplashPictures::PendingSplashPictures(const QString &folder) : folder_(folder)
{
    // The background is drawn as an opaque copy: its alpha is dropped here,
    // once (transparent parts turn black).
    constexpr auto opaque = QImage::Format_RGB32;
    constexpr auto blended = QImage::Format_ARGB32_Premultiplied;
    // In the order of SplashPictures' fields.
    static constexpr std::array<std::pair<const char *, QImage::Format>, 6> files{{
        {"figma_splash_background_phone", opaque},
        {"figma_splash_background_tablet", opaque},
        {"figma_splash_foreground_phone", blended},
        {"figma_splash_foreground_tablet", blended},
        {"figma_splash_branding_phone", blended},
        {"figma_splash_branding_tablet", blended},
    }};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto [name, format] = files[i];
        pictures_[i] = std::async(std::launch::async, loadPicture, folder, name, format).share();
    }
}

PendingSplashPictures::~PendingSplashPictures() = default;

std::shared_ptr<PendingSplashPictures> PendingSplashPictures::take(const QString &folder)
{
    {
        std::lock_guard lock(prefetchMutex);
        if (prefetched && prefetched->folder_ == folder)
            return std::exchange(prefetched, nullptr);
    }
    return std::make_shared<PendingSplashPictures>(folder);
}

bool PendingSplashPictures::phoneComplete()
{
    return SplashPictures::isValid(pictures_[0].get()) && SplashPictures::isValid(pictures_[2].get())
           && SplashPictures::isValid(pictures_[4].get());
}

SplashPictures PendingSplashPictures::pictures()
{
    auto &p = pictures_;
    return SplashPictures{p[0].get(), p[1].get(), p[2].get(), p[3].get(), p[4].get(), p[5].get()};
}

void SplashPictures::prefetch(const QString &folder)
{
    std::lock_guard lock(prefetchMutex);
    if (!prefetched)
        prefetched = std::make_shared<PendingSplashPictures>(folder);
}

SplashPictures SplashPictures::load(const QString &folder)
{
    return PendingSplashPictures::take(folder)->pictures();
}

} // namespace movra::runner
