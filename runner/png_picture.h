#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace movra::runner {

// The file's bytes (a resource path starts with ':'). Read through
// QResource, which, unlike QFile, needs no application object.
QByteArray readPictureFile(const QString &path);

// Decodes a PNG file with libpng into `format` (RGB32: opaque, the colour
// laid over black; otherwise ARGB32 premultiplied). A null image when it is
// missing or not a PNG picture. Touches no Qt state besides the image
// memory, so it may run on any thread and before the application object;
// unlike QImageReader it loads no picture format plug-ins.
QImage readPngPicture(const QString &path, QImage::Format format);

} // namespace movra::runner
