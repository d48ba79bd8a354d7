/*
 * Opens the profile's dialogs and turns what each one closes with into a typed answer. Every
 * show() passes a QML view its properties, waits for the dialog to end and maps the returned
 * variant to a value or none. The owned-avatar sheet also has a model: loading starts beside the
 * dialog, taps change the selection, and save() submits it and closes the dialog with the picture.
 * The flags loading_, submitting_ and closed_ decide which of these steps may still act after a
 * wait.
 */
#include "features/my/presentation/profile_dialogs.h"

#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/dialogs/current_dialog.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "platform/json/json.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

namespace movra::features::my {

namespace {

constexpr qint64 kAvatarKind = 3;
constexpr qint64 kFrameKind = 6;

QUrl myProfileView(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/My/qml/") + QLatin1StringView(file));
}

// Only the first item in use counts: statuses [unused, in use, in use] give 1. An empty list or
// one with nothing in use gives none.
std::optional<int> firstInUse(const std::vector<DressItemBean> &items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].useStatus == store::UseStatus::inUse)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

QUrl EditNicknameModal::viewUrl()
{
    return myProfileView("EditNicknameModal.qml");
}

QCoro::Task<std::optional<QString>> EditNicknameModal::show(QString name)
{
    const auto modal = std::make_unique<EditNicknameModal>();
    QVariantMap properties;
    properties.insert(QStringLiteral("name"), name);
    properties.insert(QStringLiteral("maxLength"), kNicknameMaxLength);
    // The view gets a plain pointer; the unique_ptr in this coroutine's frame keeps the object
    // alive until the dialog has answered.
    properties.insert(QStringLiteral("modal"), QVariant::fromValue<QObject *>(modal.get()));
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), {});
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    co_return result->toString();
}

void EditNicknameModal::submit(const QString &text, QObject *dialog, QQuickItem *view)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        core::AppToast::show(QStringLiteral("用户昵称不能为空"));
        return;
    }
    shared::closeCurrentDialog(dialog, view, name);
}

QUrl AvatarActionSheet::viewUrl()
{
    return myProfileView("AvatarActionSheet.qml");
}

QCoro::Task<std::optional<AvatarAction>> AvatarActionSheet::show(bool canCapture)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("canCapture"), canCapture);
    shared::DialogOptions options;
    options.routeName = QStringLiteral("AvatarActionSheet");
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!result)
        co_return std::nullopt;
    const QString value = result->toString();
    if (value == QLatin1String("exchange"))
        co_return AvatarAction::exchange;
    // Without a camera this answer falls through to none, even if the view sends it.
    if (value == QLatin1String("camera") && canCapture)
        co_return AvatarAction::camera;
    if (value == QLatin1String("gallery"))
        co_return AvatarAction::gallery;
    co_return std::nullopt;
}

UpdateAvatarSheetModel::UpdateAvatarSheetModel(std::shared_ptr<MyRepository> repository, QObject *parent)
    : QObject(parent), repository_(std::move(repository))
{}

QVariantList UpdateAvatarSheetModel::pictures(const std::vector<DressItemBean> &items)
{
    QVariantList list;
    // Keeps one entry per item, empty where there is no image, so that an index in the view is
    // also the index select() uses.
    for (const DressItemBean &item : items)
        list.append(item.goodsMainImage.value_or(QString()));
    return list;
}

QCoro::Task<void> UpdateAvatarSheetModel::load()
{
    QPointer<UpdateAvatarSheetModel> self = this;
    const auto repository = repository_;
    // Filled locally and stored only when both requests succeed; a failed frame request therefore
    // drops the avatars already received.
    std::vector<DressItemBean> avatars;
    std::vector<DressItemBean> frames;
    bool failed = false;
    try {
        auto askingAvatars = repository->getUserDressList(kAvatarKind);
        avatars = (co_await std::move(askingAvatars)).data;
        if (!self || closed_)
            co_return;
        auto askingFrames = repository->getUserDressList(kFrameKind);
        frames = (co_await std::move(askingFrames)).data;
    } catch (...) {
        core::AppLog::operationFailed("UpdateAvatarModal", "load", std::current_exception());
        failed = true;
    }
    if (!self || closed_)
        co_return;
    if (!failed) {
        avatars_ = std::move(avatars);
        frames_ = std::move(frames);
        selectedAvatar_ = firstInUse(avatars_);
        // Only a frame worn is selected: one the pupil never chose is not
        // put on by saving an avatar.
        selectedFrame_ = firstInUse(frames_);
        // Kept apart from the selection so that submit() can tell a frame taken off from one never
        // worn.
        wornFrame_ = selectedFrame_;
    }
    loading_ = false;
    emit changed();
}

void UpdateAvatarSheetModel::select(int index)
{
    if (submitting_ || index < 0 || index >= static_cast<int>(avatars_.size()))
        return;
    // Stays set even when the tap deselects. With avatar 2 preselected, tapping 2 gives none,
    // tapping 2 again gives 2, and only now does submit() send it; an untouched preselection is
    // not sent.
    avatarTouched_ = true;
    selectedAvatar_ = selectedAvatar_ == index ? std::nullopt : std::optional<int>(index);
    emit changed();
}

void UpdateAvatarSheetModel::selectFrame(int index)
{
    if (submitting_ || index < 0 || index >= static_cast<int>(frames_.size()))
        return;
    selectedFrame_ = selectedFrame_ == index ? std::nullopt : std::optional<int>(index);
    emit changed();
}

QCoro::Task<std::optional<QString>> UpdateAvatarSheetModel::submit()
{
    if (loading_ || submitting_ || closed_)
        co_return std::nullopt;
    std::optional<DressItemBean> avatar;
    if (avatarTouched_ && selectedAvatar_)
        avatar = avatars_[static_cast<std::size_t>(*selectedAvatar_)];
    std::optional<DressItemBean> frame;
    // With frame 1 worn and now none selected, the two differ and the save goes on; with none worn
    // and none selected, an avatar is required.
    if (selectedFrame_)
        frame = frames_[static_cast<std::size_t>(*selectedFrame_)];
    // Taking the worn frame off is a change of its own.
    if (!avatar && !frame && selectedFrame_ == wornFrame_) {
        core::AppToast::show(QStringLiteral("请选择头像或头像框"));
        co_return std::nullopt;
    }
    submitting_ = true;
    emit changed();
    std::vector<platform::Json> entries;
    if (avatar && avatar->goodsId)
        entries.push_back(platform::Json{{"kindId", kAvatarKind}, {"goodsId", *avatar->goodsId}});
    // The frame entry is sent with every save. Avatar goods 41 without a frame gives [{3, 41}, {6,
    // null}] as kind and goods pairs.
    platform::Json frameEntry{{"kindId", kFrameKind}, {"goodsId", nullptr}};
    if (frame && frame->goodsId)
        frameEntry["goodsId"] = *frame->goodsId;
    entries.push_back(std::move(frameEntry));

    QPointer<UpdateAvatarSheetModel> self = this;
    const auto repository = repository_;
    bool saved = false;
    try {
        auto saving = repository->upUserAvatar(std::move(entries));
        co_await std::move(saving);
        saved = true;
    } catch (...) {
        core::AppLog::operationFailed("UpdateAvatarModal", "submit", std::current_exception());
    }
    // A sheet closed during the request gets no toast and no answer, even if the server has saved
    // the change.
    if (!self || closed_)
        co_return std::nullopt;
    if (!saved) {
        core::AppToast::show(QStringLiteral("保存失败"));
        submitting_ = false;
        emit changed();
        co_return std::nullopt;
    }
    // submitting_ is left set after a success, so taps and a second save stay blocked while the
    // dialog closes.
    core::AppToast::show(QStringLiteral("保存成功"));
    co_return avatar ? avatar->goodsMainImage.value_or(QString()) : QString();
}

void UpdateAvatarSheetModel::save(QObject *dialog, QQuickItem *view)
{
    // Takes everything as parameters, not captures: parameters are copied into the coroutine's
    // frame, while the lambda object is gone once this statement ends. The guarded pointers then
    // show whether the model, dialog or view was destroyed during the save.
    [](QPointer<UpdateAvatarSheetModel> model, QPointer<QObject> handle, QPointer<QQuickItem> item) -> QCoro::Task<void> {
        auto submitting = model->submit();
        const std::optional<QString> answer = co_await std::move(submitting);
        if (answer && model && handle && item) {
            model->close();
            shared::closeCurrentDialog(handle.data(), item.data(), *answer);
        }
    }(this, dialog, view);
}

QUrl UpdateAvatarModal::viewUrl()
{
    return myProfileView("UpdateAvatarModal.qml");
}

QCoro::Task<std::optional<QString>> UpdateAvatarModal::show(std::shared_ptr<MyRepository> repository)
{
    const auto model = std::make_unique<UpdateAvatarSheetModel>(std::move(repository));
    // Not awaited, so the dialog opens while the lists are still loading.
    [](QPointer<UpdateAvatarSheetModel> sheet) -> QCoro::Task<void> {
        if (sheet)
            co_await sheet->load();
    }(model.get());
    QVariantMap properties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue<QObject *>(model.get()));
    shared::DialogOptions options;
    options.routeName = QStringLiteral("UpdateAvatarModal");
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    // A load or save still waiting now stops at its next check instead of changing the sheet.
    model->close();
    // A save without an avatar answers with an empty text, which is kept distinct from a
    // dismissal.
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    co_return result->toString();
}

} // namespace movra::features::my

#include "moc_profile_dialogs.cpp"
