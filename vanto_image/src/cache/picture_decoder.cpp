/*
 * Decodes picture files at a reduced size and in a format ready for drawing. The header is read
 * first to work out the target size; the reader then scales while decoding, except for
 * colour-table formats, which are decoded whole, converted and scaled afterwards.
 */
#include "vanto_image/src/cache/picture_decoder.h"

#include <QImageReader>

#include <cmath>

namespace movra::vanto_image {

namespace {

// The decoded size for one given side, in the file's own orientation.
QSize scaledPictureSize(QSize original, QSize decodeSize, bool turned)
{
    // The wanted side refers to the picture as shown, but the reader scales before it turns. For a
    // 4000x3000 file shown turned, (300, 0) becomes (0, 300) and gives 400x300, which is shown as
    // 300x400.
    if (turned)
        decodeSize.transpose();
    if (decodeSize.width() > 0 && decodeSize.width() < original.width()) {
        const int height = int(std::round(double(decodeSize.width()) * original.height() / original.width()));
        // A very flat picture could round to zero: 10000x10 at width 100 gives 0.1, raised to 1.
        return QSize(decodeSize.width(), std::max(1, height));
    }
    if (decodeSize.height() > 0 && decodeSize.height() < original.height()) {
        const int width = int(std::round(double(decodeSize.height()) * original.width() / original.height()));
        return QSize(std::max(1, width), decodeSize.height());
    }
    return original;
}

// Colour-table pictures: the reader's own scaling keeps them in their
// table format, and a 1-bit picture comes out as a black-and-white dither.
bool scalesInItsOwnColours(QImage::Format format)
{
    return format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8;
}

} // namespace

QImage decodePictureFile(const QString &path, QSize decodeSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // With no size in the header or no side asked for, there is nothing to scale by, so the file
    // is read whole.
    if (!original.isValid() || (decodeSize.width() <= 0 && decodeSize.height() <= 0))
        return reader.read();
    // The flag is also part of the 270 degree turn and of the mirrored quarter turns, so it covers
    // every case where the sides swap.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize scaled = scaledPictureSize(original, decodeSize, turned);
    if (scaled == original)
        return reader.read();
    if (scalesInItsOwnColours(reader.imageFormat())) {
        reader.setScaledSize(scaled);
        return reader.read();
    }
    const QImage full = toDrawnFormat(reader.read());
    if (full.isNull())
        return full;
    if (turned)
        scaled.transpose();
    return full.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage toDrawnFormat(const QImage &picture)
{
    // Already in a drawn format: returned as it is, sharing its pixels.
    if (picture.isNull() || picture.format() == QImage::Format_RGB32
        || picture.format() == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

std::optional<QSize> readPictureSize(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // A size with a zero side is valid to Qt, so emptiness is tested as well.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

} // namespace movra::vanto_image
