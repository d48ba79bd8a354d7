#pragma once

// The bottom sheets that ask where a picture or a video comes from. Each
// answers the chosen source, or none when the pupil cancelled or closed the
// sheet. The camera entry shows only when `withCamera` is true.

#include <qcoro/qcorotask.h>

#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace movra::shared {

enum class MediaSource { camera, library };

class ImageSourceSheet
{
public:
    ImageSourceSheet() = delete;
    static QCoro::Task<std::optional<MediaSource>> show(bool withCamera);
    static QVariantMap viewProperties(bool withCamera);
};

class VideoSourceSheet
{
public:
    VideoSourceSheet() = delete;
    static QCoro::Task<std::optional<MediaSource>> show(bool withCamera);
    static QVariantMap viewProperties(bool withCamera);
};

// MediaSourceSheet.qml of Movra.Shared.Widgets.
QUrl mediaSourceSheetUrl();
// The source a sheet's close value names ("camera", "library"), or none.
std::optional<MediaSource> mediaSourceOfSheetValue(const std::optional<QVariant> &value);

} // namespace movra::shared
