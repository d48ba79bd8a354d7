/*
 * Turns a picture file into a new, bounded JPEG in the cache. encode runs encodeNow on a worker;
 * encodeNow reads, scales, flattens and writes in that order, and throws at the first step that
 * fails.
 */
#include "shared/widgets/pickers/picked_image_encoder.h"

#include "platform/async/async.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <stdexcept>

namespace movra::shared {

QString PickedImageEncoder::folder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        throw std::runtime_error("No cache location for picked pictures");
    return QDir(cache).filePath(QStringLiteral("picked_images"));
}

QString PickedImageEncoder::encodeNow(const QString &path, int maxWidth, int quality)
{
    QImageReader reader(path);
    // Applies the stored orientation while reading, so the width checked below is that of the
    // upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(("Cannot read the picture: " + reader.errorString()).toStdString());
    // The height follows in proportion: 4000 x 3000 with maxWidth 1000 becomes 1000 x 750. A
    // maxWidth of zero or less turns scaling off.
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    // JPEG has no alpha channel, so it is dropped before writing.
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);

    const QString dir = folder();
    if (!QDir().mkpath(dir))
        throw std::runtime_error("Cannot make the folder of picked pictures");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTemporaryFile file(QDir(dir).filePath(QStringLiteral("pick_XXXXXX.jpg")));
    // The file must outlive this object, since its path is the result; deleting it is left to
    // whoever receives the path.
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error("Cannot create a file for the picked picture");
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        // With automatic removal off, a failed write has to delete its partial file itself.
        file.remove();
        throw std::runtime_error(("Cannot write the picture: " + writer.errorString()).toStdString());
    }
    file.close();
    return file.fileName();
}

QCoro::Task<QString> PickedImageEncoder::encode(QString path, int maxWidth, int quality)
{
    // The lambda copies its arguments, so the worker shares no data with the coroutine.
    auto work = [path, maxWidth, quality] { return encodeNow(path, maxWidth, quality); };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::shared
