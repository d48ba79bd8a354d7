/*
 * Walks the pupil from a missing permission to a final yes or no. A granted permission ends the
 * flow at once; otherwise run explains, requests, and then shows either a toast or the dialog that
 * leads to the settings. Which of the two follows a plain refusal depends on a set shared by all
 * calls in the process. The calling page is held as a QPointer, which turns null when the page is
 * destroyed during a wait.
 */
#include "shared/widgets/pickers/permission_request.h"

#include "core/toast/app_toast.h"
#include "shared/widgets/confirm_popup_dialog.h"

#include <set>

namespace movra::shared {

namespace {

// The wording of one permission: title and explanation go into the dialog before the request,
// firstRefusal into the toast, and the settings texts into the dialog that offers the system
// settings.
struct PermissionTexts
{
    QString title;
    QString explanation;
    QString firstRefusal;
    QString settingsTitle;
    QString settingsMessage;
};

// Whatever is not the camera gets the microphone texts, so a further AppPermission needs a branch
// of its own here.
PermissionTexts permissionTextsOf(AppPermission permission)
{
    if (permission == AppPermission::camera)
        return {QStringLiteral("使用相机"), QStringLiteral("相机用于拍摄头像或拍照导入单词教材。"),
                QStringLiteral("请允许相机权限后再拍摄"), QStringLiteral("相机权限被禁用"),
                QStringLiteral("相机权限已被禁用，请在系统设置中开启。")};
    return {QStringLiteral("使用麦克风"), QStringLiteral("麦克风用于录制您的发音并进行评测。"),
            QStringLiteral("请允许麦克风权限后再录音"), QStringLiteral("麦克风权限被禁用"),
            QStringLiteral("麦克风权限已被禁用，请在系统设置中开启。")};
}

// Kept in memory only, so a restart of the application forgets the refusals.
std::set<AppPermission> &permissionsDeniedOnce()
{
    static std::set<AppPermission> denied;
    return denied;
}

// Both states skip the request and lead to the settings instead; a plain denied can still be asked
// again.
bool isRefusedForGood(PermissionStatus status)
{
    return status == PermissionStatus::permanentlyDenied || status == PermissionStatus::restricted;
}

QCoro::Task<bool> guideToAppSettings(QPointer<QObject> page, AppPermission permission)
{
    if (!page)
        co_return false;
    const PermissionTexts texts = permissionTextsOf(permission);
    ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("去设置");
    const std::optional<bool> confirmed =
        co_await ConfirmPopupDialog::show(texts.settingsTitle, texts.settingsMessage, options);
    // Comparing the optional with true treats a dialog closed without an answer like a press on
    // cancel.
    if (confirmed != true || !page)
        co_return false;
    // The local shared_ptr keeps this service alive through the waits, even if setInstance
    // replaces it meanwhile.
    const std::shared_ptr<PermissionService> service = PermissionService::instance();
    co_await service->openAppSettings();
    if (!page)
        co_return false;
    // Opening the settings proves nothing by itself, so the permission is read again and that
    // reading is the answer.
    co_return co_await service->isGranted(permission);
}

} // namespace

QCoro::Task<bool> PermissionRequest::run(QPointer<QObject> page, AppPermission permission)
{
    const std::shared_ptr<PermissionService> service = PermissionService::instance();
    if (co_await service->isGranted(permission))
        co_return true;
    if (!page)
        co_return false;
    const PermissionStatus status = co_await service->status(permission);
    if (!page)
        co_return false;
    if (isRefusedForGood(status))
        co_return co_await guideToAppSettings(page, permission);

    const PermissionTexts texts = permissionTextsOf(permission);
    ConfirmOptions explain;
    // The explanation has one button and neither the barrier nor going back closes it, so the
    // request comes after the pupil pressed continue.
    explain.showCancel = false;
    explain.confirmLabel = QStringLiteral("继续");
    explain.barrierDismissible = false;
    explain.canPop = false;
    const std::optional<bool> confirmed = co_await ConfirmPopupDialog::show(texts.title, texts.explanation, explain);
    if (confirmed != true || !page)
        co_return false;

    const PermissionStatus answer = co_await service->request(permission);
    if (answer == PermissionStatus::granted)
        co_return true;
    if (!page)
        co_return false;
    if (!isRefusedForGood(answer)) {
        // insert reports true only when the permission was not yet in the set. The first plain
        // refusal of the camera therefore shows the toast and ends; the second falls through to
        // the settings dialog. The microphone is counted separately.
        if (permissionsDeniedOnce().insert(permission).second) {
            core::AppToast::show(texts.firstRefusal);
            co_return false;
        }
    }
    co_return co_await guideToAppSettings(page, permission);
}

// A refusal for good is not entered in the set, so it alone leaves this false.
bool PermissionRequest::wasDeniedOnce(AppPermission permission)
{
    return permissionsDeniedOnce().contains(permission);
}

void PermissionRequest::resetForTests()
{
    permissionsDeniedOnce().clear();
}

QCoro::Task<bool> requestCameraPermission(QPointer<QObject> page)
{
    return PermissionRequest::run(std::move(page), AppPermission::camera);
}

QCoro::Task<bool> requestMicrophonePermission(QPointer<QObject> page)
{
    return PermissionRequest::run(std::move(page), AppPermission::microphone);
}

} // namespace movra::shared
