/*
 * Runs the requests behind the my tab as coroutines over three dependencies handed in at
 * construction. The two loads that decide where a tap leads catch their failures, log them and
 * answer with nothing, so their callers need no handler. The two profile updates and the avatar
 * upload let exceptions through to the awaiting caller. The provider builds the object from the
 * repositories and the upload service.
 */
#include "features/my/presentation/my_tab_actions.h"

#include "shared/upload/ali_oss_upload_service.h"

#include "core/logger/app_log.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace movra::features::my {

// All four dependencies are watched, so a change in one builds a new MyTabActions. The lambda
// holds the upload service by shared pointer and so keeps it alive as long as the actions do. No
// temporary root is given, which selects the system's folder.
const platform::Provider<std::shared_ptr<MyTabActions>> myTabActionsProvider{
    [](platform::Ref &ref) {
        std::shared_ptr<shared::AliOssUploadService> upload = ref.watch(shared::aliOssUploadServiceProvider);
        return std::make_shared<MyTabActions>(
            ref.watch(common::customerServiceRepositoryProvider), ref.watch(feedbackRepositoryProvider),
            ref.watch(myRepositoryProvider), [upload](QString path) { return upload->uploadAvatar(std::move(path)); });
    },
    {.name = "myTabActionsProvider"}};

MyTabActions::MyTabActions(std::shared_ptr<common::CustomerServiceRepository> customerService,
                           std::shared_ptr<FeedbackRepository> feedback, std::shared_ptr<MyRepository> my,
                           UploadAvatarFile uploadAvatarFile, QString temporaryRoot)
    : customerService_(std::move(customerService))
    , feedback_(std::move(feedback))
    , my_(std::move(my))
    , uploadAvatarFile_(std::move(uploadAvatarFile))
    , temporaryRoot_(std::move(temporaryRoot))
{}

MyTabActions::~MyTabActions() = default;

QCoro::Task<std::optional<AddTeacherData>> MyTabActions::fetchAddTeacherData(bool nonPhoneLayout)
{
    // The copy lives in the coroutine frame, so the repository outlasts the awaits even if this
    // object is replaced meanwhile.
    const auto repository = customerService_;
    AddTeacherData data;
    try {
        auto asking = repository->getActivateAddVtData(nonPhoneLayout ? 2 : 1);
        data.vtBean = (co_await std::move(asking)).data;
        // Only type 1 needs the second request; for others minApp stays empty and the card alone
        // is the answer.
        if (data.vtBean.vtAddType != 1)
            co_return data;
        auto askingMiniProgram = repository->getKfMinAppDataV2();
        data.minApp = (co_await std::move(askingMiniProgram)).data;
    } catch (...) {
        // Drops a card that did arrive: without its mini program a type 1 card counts as a failure
        // as a whole.
        core::AppLog::operationFailed("MyTabActions", "fetchAddTeacherData", std::current_exception());
        co_return std::nullopt;
    }
    co_return data;
}

QCoro::Task<std::vector<UserFeedbackBean>> MyTabActions::loadFeedbackListForEntry()
{
    const auto repository = feedback_;
    try {
        auto asking = repository->loadFeedbackList();
        co_return (co_await std::move(asking)).data;
    } catch (...) {
        core::AppLog::operationFailed("MyTabActions", "loadFeedbackListForEntry", std::current_exception());
    }
    // Reached only after a failure. The caller cannot tell it from a pupil without entries, and
    // openFeedback() then opens the submit page.
    co_return std::vector<UserFeedbackBean>{};
}

QCoro::Task<core::ResponseBase> MyTabActions::updateNickName(QString name)
{
    const auto repository = my_;
    // Inside a coroutine the throw is stored in the task and surfaces where the caller awaits it,
    // not at the call.
    if (!repository)
        throw std::logic_error("MyTabActions without a repository");
    co_return co_await repository->updateUser({.nickName = std::move(name), .avatarUrl = std::nullopt});
}

QCoro::Task<core::ResponseBase> MyTabActions::updateUserAvatar(QString address)
{
    const auto repository = my_;
    if (!repository)
        throw std::logic_error("MyTabActions without a repository");
    co_return co_await repository->updateUser({.nickName = std::nullopt, .avatarUrl = std::move(address)});
}

QCoro::Task<QString> MyTabActions::uploadCroppedAvatar(QByteArray png)
{
    const UploadAvatarFile upload = uploadAvatarFile_;
    if (!upload)
        throw std::logic_error("MyTabActions without an upload");
    const QString root = temporaryRoot_.isEmpty() ? QDir::tempPath() : temporaryRoot_;
    // Removed with its contents when this frame ends, on every road.
    QTemporaryDir folder(root + QStringLiteral("/avatar_crop_XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("No temporary folder for the avatar");
    const QString path = folder.path() + QStringLiteral("/avatar.png");
    QSaveFile file(path);
    // QSaveFile puts the file under its final name only in commit(), so the commit must come
    // before the upload reads the path. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        throw std::runtime_error("The avatar could not be written");
    // Awaited here rather than handed on, because the folder must exist until the upload has
    // finished reading.
    co_return co_await upload(path);
}

} // namespace movra::features::my
