/*
 * Fills one QML sheet for two uses, pictures and videos, and turns the value it closes with into a
 * MediaSource. Both show methods send their viewProperties through showMediaSheet, which opens the
 * sheet through AppDialogs, waits for it to close and has mediaSourceOfSheetValue read the result.
 * The two uses differ only in title, camera label and icons.
 */
#include "shared/widgets/pickers/media_source_sheets.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::shared {

namespace {

QVariantMap mediaSheetProperties(const QString &title, const QString &cameraLabel, const QString &cameraIcon,
                                 const QString &libraryIcon, bool withCamera)
{
    // The icon arguments are bare file names: "camera.svg" becomes
    // "qrc:/assets/image/picker/camera.svg".
    const QString icons = QStringLiteral("qrc:/assets/image/picker/");
    return {{QStringLiteral("title"), title},
            {QStringLiteral("cameraLabel"), cameraLabel},
            {QStringLiteral("cameraIcon"), icons + cameraIcon},
            {QStringLiteral("libraryLabel"), QStringLiteral("从相册选择")},
            {QStringLiteral("libraryIcon"), icons + libraryIcon},
            {QStringLiteral("showCamera"), withCamera}};
}

// Takes the map by value because the coroutine outlives the temporary that show passes in; a
// reference would dangle after the first wait.
QCoro::Task<std::optional<MediaSource>> showMediaSheet(QVariantMap properties)
{
    const std::optional<QVariant> value = co_await AppDialogs::show(mediaSourceSheetUrl(), std::move(properties));
    co_return mediaSourceOfSheetValue(value);
}

} // namespace

QUrl mediaSourceSheetUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/MediaSourceSheet.qml"));
}

// The match is exact and case-sensitive, so an unrecognised text such as "Camera" answers none,
// just like a sheet closed without a value.
std::optional<MediaSource> mediaSourceOfSheetValue(const std::optional<QVariant> &value)
{
    if (!value)
        return std::nullopt;
    const QString text = value->toString();
    if (text == QLatin1String("camera"))
        return MediaSource::camera;
    if (text == QLatin1String("library"))
        return MediaSource::library;
    return std::nullopt;
}

QVariantMap ImageSourceSheet::viewProperties(bool withCamera)
{
    return mediaSheetProperties(QStringLiteral("选择图片"), QStringLiteral("拍摄"), QStringLiteral("camera.svg"),
                                QStringLiteral("photo-library.svg"), withCamera);
}

QCoro::Task<std::optional<MediaSource>> ImageSourceSheet::show(bool withCamera)
{
    return showMediaSheet(viewProperties(withCamera));
}

QVariantMap VideoSourceSheet::viewProperties(bool withCamera)
{
    return mediaSheetProperties(QStringLiteral("选择视频"), QStringLiteral("拍摄视频"),
                                QStringLiteral("video-camera.svg"), QStringLiteral("video-library.svg"), withCamera);
}

QCoro::Task<std::optional<MediaSource>> VideoSourceSheet::show(bool withCamera)
{
    return showMediaSheet(viewProperties(withCamera));
}

} // namespace movra::shared
