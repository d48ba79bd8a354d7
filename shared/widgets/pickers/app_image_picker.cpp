/*
 * Walks a page through picking one picture or video: source sheet, camera permission, picker
 * service, size check. Each step can end the walk with none. The page is held weakly and tested
 * again after waits, because it can be destroyed while a sheet or prompt is open.
 */
#include "shared/widgets/pickers/app_image_picker.h"

#include "core/toast/app_toast.h"
#include "shared/widgets/pickers/media_picker_service.h"
#include "shared/widgets/pickers/media_source_sheets.h"
#include "shared/widgets/pickers/permission_request.h"

#include <QFileInfo>

namespace movra::shared {

namespace {

// The path when the file is within the limit; otherwise "文件过大" for a
// page that is still there, and none.
std::optional<QString> pickedWithinLimit(const QPointer<QObject> &page, const QString &path, qint64 limit)
{
    // The limit is inclusive: with 20 MiB, 20971520 bytes pass and one more is refused.
    if (QFileInfo(path).size() <= limit)
        return path;
    if (page)
        core::AppToast::show(QStringLiteral("文件过大"));
    return std::nullopt;
}

QCoro::Task<bool> mayUseSource(const QPointer<QObject> &page, MediaSource source)
{
    if (source != MediaSource::camera)
        co_return true;
    // A permission granted after the page has gone counts as a refusal.
    const bool granted = co_await requestCameraPermission(page);
    co_return granted && page;
}

} // namespace

QCoro::Task<std::optional<QString>> AppImagePicker::pick(QPointer<QObject> page)
{
    // The shared pointer keeps this picker alive across the waits even if setInstance() replaces
    // it.
    const std::shared_ptr<MediaPickerService> picker = MediaPickerService::instance();
    const std::optional<MediaSource> source = co_await ImageSourceSheet::show(picker->canCaptureImage());
    if (!source || !page)
        co_return std::nullopt;
    if (!co_await mayUseSource(page, *source))
        co_return std::nullopt;
    const std::optional<QString> path = co_await picker->pickImage(*source, kMaxWidth, kQuality);
    if (!path)
        co_return std::nullopt;
    co_return pickedWithinLimit(page, *path, kMaxBytes);
}

QCoro::Task<std::optional<QString>> AppVideoPicker::pick(QPointer<QObject> page)
{
    const std::shared_ptr<MediaPickerService> picker = MediaPickerService::instance();
    const std::optional<MediaSource> source = co_await VideoSourceSheet::show(picker->canCaptureVideo());
    if (!source || !page)
        co_return std::nullopt;
    if (!co_await mayUseSource(page, *source))
        co_return std::nullopt;
    std::optional<QString> path;
    bool failed = false;
    try {
        // A throw and an empty path differ: the first shows the toast, the second, a cancelled
        // choice, ends quietly.
        path = co_await picker->pickVideo(*source);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        if (page)
            core::AppToast::show(QStringLiteral("无法读取视频"));
        co_return std::nullopt;
    }
    if (!path)
        co_return std::nullopt;
    co_return pickedWithinLimit(page, *path, kMaxBytes);
}

} // namespace movra::shared
