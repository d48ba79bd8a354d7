// The profile's flows of MyTabService: the name, the avatar sheet, the
// owned items and the photo cropped and uploaded.

#include "features/my/presentation/my_tab_service.h"

#include "features/my/presentation/avatar_crop_dialog.h"
#include "features/my/presentation/my_tab_actions.h"
#include "features/my/presentation/my_tab_controller.h"
#include "features/my/presentation/profile_dialogs.h"

#include "shared/widgets/pickers/media_picker_service.h"
#include "shared/widgets/pickers/permission_request.h"
#include "shared/widgets/pickers/test_picked_photo.h"

#include "core/logger/app_log.h"
#include "core/network/network_error_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace movra::features::my {

namespace {

const QString kProfileUpdated = QStringLiteral("更新成功");
const QString kProfilePhotoTooLarge = QStringLiteral("文件过大");
const QString kProfilePhotoUnreadable = QStringLiteral("无法读取图片");

// Logs each failure, but toasts only those the network layer has not already shown, so the user
// does not see the same error twice.
void showProfileActionError(MyTabView &view, const std::exception_ptr &failure)
{
    core::AppLog::operationFailed("MyTabService", "profile", failure);
    if (!core::wasNetworkErrorNotified(failure))
        view.toast(core::userFacingErrorMessage(failure));
}

// The name from the loaded tab state. It is empty while no state is there, when the detail failed
// to load, or when the detail carries no name.
QString currentNickName(MyTabView &view)
{
    // Kept as a local because `data` points into it.
    const platform::AsyncValue<MyTabState> state = view.container().read(myTabControllerProvider);
    const MyTabState *data = state.valueOrNull();
    if (!data || !data->userInfo)
        return {};
    return data->userInfo->nickName.value_or(QString());
}

} // namespace

QCoro::Task<std::optional<QString>> MyTabView::showEditNickname(QString name)
{
    return EditNicknameModal::show(std::move(name));
}

QCoro::Task<std::optional<AvatarAction>> MyTabView::showAvatarActions()
{
    return AvatarActionSheet::show(shared::MediaPickerService::instance()->canCaptureImage());
}

QCoro::Task<std::optional<QString>> MyTabView::showUpdateAvatar()
{
    return UpdateAvatarModal::show(container().read(myRepositoryProvider));
}

QCoro::Task<std::optional<QByteArray>> MyTabView::showAvatarCrop(QString path)
{
    return AvatarCropDialog::show(std::move(path));
}

// The QPointer turns null if the view's object is destroyed while the permission question is open.
QCoro::Task<bool> MyTabView::requestCameraPermission()
{
    return shared::requestCameraPermission(QPointer<QObject>(viewObject()));
}

// Asks for a new name and sends it only if it differs. With "Ann" as the current name, the answer
// "Ann" ends here without a request, a toast or a refresh.
QCoro::Task<void> MyTabService::editNickName(std::shared_ptr<MyTabView> view, bool signedIn)
{
    if (!ensureLoggedIn(*view, signedIn))
        co_return;
    const QString current = currentNickName(*view);
    auto asking = view->showEditNickname(current);
    const std::optional<QString> name = co_await std::move(asking);
    // The view may have gone while the dialog was open, so it is asked again before anything is
    // sent.
    if (!name || !view->isShown() || *name == current)
        co_return;
    const auto actions = view->container().read(myTabActionsProvider);
    const QString chosen = *name;
    // The captures are copies held in the closure, not in the lambda's coroutine frame. The
    // closure must therefore outlive the call, which runProfileUpdate() ensures by owning it as a
    // parameter.
    auto update = [actions, chosen]() -> QCoro::Task<void> { co_await actions->updateNickName(chosen); };
    auto running = runProfileUpdate(view, std::move(update));
    co_await std::move(running);
}

// Shared end of the profile changes: run the update, confirm it with a toast if `notify` is set,
// then reload the tab. A failed update is shown and skips the other two steps. Errors are shown
// whatever `notify` says.
QCoro::Task<void> MyTabService::runProfileUpdate(std::shared_ptr<MyTabView> view,
                                                 std::function<QCoro::Task<void>()> action, bool notify)
{
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        // Only stored here and handled after the try block, so a throw from the toast is not taken
        // for a failed update.
        failure = std::current_exception();
    }
    if (failure) {
        showProfileActionError(*view, failure);
        co_return;
    }
    if (notify)
        view->toast(kProfileUpdated);
    try {
        auto refreshing = view->container().read(myTabControllerProvider.notifier()).refresh();
        co_await std::move(refreshing);
    } catch (...) {
        // The change itself has already succeeded, so a failed reload is logged and the tab keeps
        // its former state.
        core::AppLog::operationFailed("MyTabService", "refresh", std::current_exception());
    }
}

QCoro::Task<void> MyTabService::editAvatar(std::shared_ptr<MyTabView> view, bool signedIn)
{
    if (!ensureLoggedIn(*view, signedIn))
        co_return;
    auto asking = view->showAvatarActions();
    const std::optional<AvatarAction> action = co_await std::move(asking);
    if (!action || !view->isShown())
        co_return;
    // An exchange picks an existing address and needs no file; the other actions choose between
    // camera and library inside pickAvatarImage().
    if (*action == AvatarAction::exchange) {
        auto choosing = chooseExchangedAvatar(view);
        co_await std::move(choosing);
    } else {
        auto picking = pickAvatarImage(view, *action);
        co_await std::move(picking);
    }
}

// Takes a photo through permission, picker, file checks, crop dialog, upload and profile update.
// The steps depend on each other, and after each wait the view is asked whether it is still shown
// before the next dialog or request.
QCoro::Task<void> MyTabService::pickAvatarImage(std::shared_ptr<MyTabView> view, AvatarAction action)
{
    const bool camera = action == AvatarAction::camera;
    if (camera) {
        auto asking = view->requestCameraPermission();
        const bool granted = co_await std::move(asking);
        if (!granted || !view->isShown())
            co_return;
    }
    // A test photo replaces the picker only; the camera permission above is still asked.
    std::optional<QString> path = shared::testPickedPhoto();
    // Separates a failing picker, which gets a toast, from one that returned no path, which ends
    // quietly.
    bool unreadable = false;
    if (!path) {
        try {
            auto picking = shared::MediaPickerService::instance()->pickOriginalImage(
                camera ? shared::MediaSource::camera : shared::MediaSource::library);
            path = co_await std::move(picking);
        } catch (...) {
            core::AppLog::operationFailed("MyTabService", "pickAvatarImage", std::current_exception());
            unreadable = true;
        }
    }
    if (!unreadable && !path)
        co_return;
    // After a picker failure the path is empty; the flag is tested first, so the toast appears in
    // either case.
    const QFileInfo file(path.value_or(QString()));
    if (unreadable || !file.isFile() || !file.isReadable()) {
        if (view->isShown())
            view->toast(kProfilePhotoUnreadable);
        co_return;
    }
    // Measured before the crop dialog gets the path. A file of exactly kAvatarPhotoMaxBytes
    // passes.
    if (file.size() > kAvatarPhotoMaxBytes) {
        if (view->isShown())
            view->toast(kProfilePhotoTooLarge);
        co_return;
    }
    if (!view->isShown())
        co_return;
    auto cropping = view->showAvatarCrop(*path);
    const std::optional<QByteArray> png = co_await std::move(cropping);
    // A camera still is a temporary file of ours.
    if (camera && !shared::testPickedPhoto())
        QFile::remove(*path);
    // Comes after the removal above, so a camera file is deleted also when the crop was cancelled
    // or the view has gone.
    if (!png || !view->isShown())
        co_return;
    QString address;
    try {
        const auto actions = view->container().read(myTabActionsProvider);
        auto uploading = actions->uploadCroppedAvatar(*png);
        address = co_await std::move(uploading);
    } catch (...) {
        showProfileActionError(*view, std::current_exception());
        // Without an address there is nothing to submit, so the profile is left alone.
        co_return;
    }
    if (!view->isShown())
        co_return;
    auto submitting = submitAvatarUrl(view, address);
    co_await std::move(submitting);
}

// Sends the uploaded picture's address to the profile. An empty address ends without a request, a
// toast or a reload.
QCoro::Task<void> MyTabService::submitAvatarUrl(std::shared_ptr<MyTabView> view, QString address)
{
    if (address.isEmpty())
        co_return;
    const auto actions = view->container().read(myTabActionsProvider);
    auto update = [actions, address]() -> QCoro::Task<void> { co_await actions->updateUserAvatar(address); };
    auto running = runProfileUpdate(view, std::move(update));
    co_await std::move(running);
}

// Differs from submitAvatarUrl() on an empty address: the update is skipped but the tab is still
// reloaded. So no value does nothing, "" reloads, and an address updates and then reloads.
QCoro::Task<void> MyTabService::chooseExchangedAvatar(std::shared_ptr<MyTabView> view)
{
    auto asking = view->showUpdateAvatar();
    const std::optional<QString> avatarUrl = co_await std::move(asking);
    if (!avatarUrl || !view->isShown())
        co_return;
    const auto actions = view->container().read(myTabActionsProvider);
    const QString address = *avatarUrl;
    auto update = [actions, address]() -> QCoro::Task<void> {
        if (!address.isEmpty())
            co_await actions->updateUserAvatar(address);
    };
    // false leaves out the success toast; a failure is still shown.
    auto running = runProfileUpdate(view, std::move(update), false);
    co_await std::move(running);
}

} // namespace movra::features::my
