#pragma once

// One picture from the camera or the photo library for a page: the source
// sheet, the camera permission when needed, the picker service (width at
// most 1024, JPEG quality 80) and the size limit. Answers the file's path
// or none; a failure of the picker service reaches the caller. Once the
// calling page is gone after a wait it answers none and shows nothing.

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace movra::shared {

class AppImagePicker
{
public:
    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;
    static constexpr int kMaxWidth = 1024;
    static constexpr int kQuality = 80;

    AppImagePicker() = delete;
    static QCoro::Task<std::optional<QString>> pick(QPointer<QObject> page);
};

// One video from the library for a page, at most 100 MiB. A picker
// failure shows "无法读取视频" and answers none.
class AppVideoPicker
{
public:
    static constexpr qint64 kMaxBytes = 100 * 1024 * 1024;

    AppVideoPicker() = delete;
    static QCoro::Task<std::optional<QString>> pick(QPointer<QObject> page);
};

} // namespace movra::shared
