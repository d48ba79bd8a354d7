#pragma once

// Decoding of picture files, for worker threads: the decoder is asked for
// the target size itself (QImageReader::setScaledSize), so a large picture
// is never held at full resolution when a decode side is known.

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace movra::vanto_image {

// `decodeSize` has at most one non-zero side; the other follows the
// picture's proportions. Never larger than the picture. A null image when
// the file cannot be decoded. Colour-table pictures (palette, 1-bit) that
// are reduced come in the drawn form: they are read whole and scaled in
// truecolour, as the reader would otherwise dither them.
QImage decodePictureFile(const QString &path, QSize decodeSize);

// The picture in the 8-bit premultiplied form the scene graph uploads
// (RGB32, or premultiplied ARGB32 with alpha), whatever its format: deeper
// formats (16-bit PNGs) take half the memory, colour tables, grey and 1-bit
// pictures keep their own colours, and nothing is converted at upload.
QImage toDrawnFormat(const QImage &picture);

// The picture's pixel size from its header; no pixels are decoded.
std::optional<QSize> readPictureSize(const QString &path);

} // namespace movra::vanto_image
