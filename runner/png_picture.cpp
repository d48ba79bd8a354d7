/*
 * Reads a picture's bytes from a resource or a file and decodes them with libpng's simplified API
 * straight into a QImage's memory. The pixels arrive with straight alpha and are premultiplied in
 * place afterwards.
 */
#include "runner/png_picture.h"

#include <QFile>
#include <QResource>

#include <png.h>

namespace movra::runner {

QByteArray readPictureFile(const QString &path)
{
    if (path.startsWith(u':')) {
        const QResource resource(path);
        return resource.isValid() ? resource.uncompressedData() : QByteArray();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage readPngPicture(const QString &path, QImage::Format format)
{
    const QByteArray bytes = readPictureFile(path);
    if (bytes.isEmpty())
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // On failure libpng has already released what it held for the image.
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return {};
    // BGRA bytes are QImage's 32-bit pixels on little-endian machines.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(int(png.width), int(png.height), format);
    // Only this way out needs png_image_free: png_image_finish_read releases the state itself,
    // whether it succeeds or fails.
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
            // White at alpha 128 (0x80FFFFFF) becomes 0x80808080 when premultiplied; for RGB32 the
            // alpha byte is then filled, giving 0xFF808080, the colour over black.
            line[x] = opaque ? (pixel | 0xff000000u) : pixel;
        }
    }
    return picture;
}

} // namespace movra::runner
