// The name and avatar flows of MyTabService over a scripted view (its
// dialogs answer from the test), a fake picker, the real MyTabActions with a
// recorded upload, and the fake repository; then the owned-avatar sheet's
// model on its own.

#include "features/my/presentation/my_tab_actions.h"
#include "features/my/presentation/my_tab_controller.h"
#include "features/my/presentation/my_tab_service.h"
#include "features/my/presentation/profile_dialogs.h"

#include "tests/features/my/presentation/fake_my_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "shared/widgets/pickers/media_picker_service.h"

#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace movra::features::my {
namespace {

using core::AppStorage;
using my_test::FakeMyRepository;
using test::await;

// Stands in for the tab's window while MyTabService runs a flow. Each dialog method first appends
// a line to `effects` and then returns the answer the test put in the matching field, so the order
// of `effects` is the order in which the flow asked. Nothing waits for input, so a flow runs from
// one dialog straight into the next.
class ScriptedProfileView final : public MyTabView
{
public:
    explicit ScriptedProfileView(platform::Container &container) : container_(container) {}

    bool shown = true;
    std::vector<QString> effects;
    // Unset, these optionals play a dialog the user dismissed. They are not used up by a call, so
    // a test that loops over cases has to assign them again each round.
    std::optional<QString> nickname;
    std::optional<AvatarAction> action;
    std::optional<QString> exchanged;
    std::optional<QByteArray> cropped;
    bool cameraGranted = true;
    // Runs while the crop dialog is "open".
    std::function<void(const QString &path)> duringCrop;

    bool isShown() const override { return shown; }
    bool isPhoneLayout() const override { return false; }
    platform::Container &container() override { return container_; }
    void toast(const QString &message) override { effects.push_back(QStringLiteral("toast ") + message); }
    void open(const QString &location) override { effects.push_back(QStringLiteral("open ") + location); }
    // Records the same "open" entry as `open` and finishes at once, as if the opened page had been
    // left immediately.
    QCoro::Task<void> openAndWait(QString location) override
    {
        open(location);
        co_return;
    }
    QCoro::Task<bool> openWebView(router::WebViewParams) override { co_return false; }
    QCoro::Task<void> showContactService(shared::ContactServicePopup::Options) override { co_return; }

    QCoro::Task<std::optional<QString>> showEditNickname(QString name) override
    {
        effects.push_back(QStringLiteral("name dialog ") + name);
        co_return nickname;
    }
    QCoro::Task<std::optional<AvatarAction>> showAvatarActions() override
    {
        effects.push_back(QStringLiteral("avatar sheet"));
        co_return action;
    }
    QCoro::Task<std::optional<QString>> showUpdateAvatar() override
    {
        effects.push_back(QStringLiteral("owned sheet"));
        co_return exchanged;
    }
    QCoro::Task<std::optional<QByteArray>> showAvatarCrop(QString path) override
    {
        // Only the file name is kept, because the folder is a temporary one whose path differs
        // from run to run; the cases can then expect a fixed "crop photo.jpg".
        effects.push_back(QStringLiteral("crop ") + QFileInfo(path).fileName());
        // The hook runs before the answer is returned, so whatever it changes is already in force
        // when the flow resumes after the crop.
        if (duringCrop)
            duringCrop(path);
        co_return cropped;
    }
    QCoro::Task<bool> requestCameraPermission() override
    {
        effects.push_back(QStringLiteral("camera permission"));
        co_return cameraGranted;
    }

private:
    // Held by reference: the view must not be used once the fixture's destructor has reset the
    // container.
    platform::Container &container_;
};

// Installed as the process-wide picker by the fixture. Only `pickOriginalImage` is scripted;
// `pickImage` throws, so a flow that switched to it would show up as a failure instead of quietly
// getting a picture.
class FakeAvatarPicker final : public shared::MediaPickerService
{
public:
    std::vector<shared::MediaSource> asked;
    std::optional<QString> answer;
    bool fails = false;

    bool canCaptureImage() const override { return true; }
    bool canCaptureVideo() const override { return false; }
    QCoro::Task<std::optional<QString>> pickImage(shared::MediaSource, int, int) override
    {
        throw std::logic_error("the avatar takes the picture as picked");
        // Never reached, but the `co_return` makes the body a coroutine. The exception is
        // therefore stored in the task and surfaces where it is awaited, not at the call itself.
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickOriginalImage(shared::MediaSource source) override
    {
        // Noted before the failure check, so a picker that breaks still leaves the source it was
        // asked for; the photo flow compares `asked` in that case too.
        asked.push_back(source);
        if (fails)
            throw std::runtime_error("picker broke");
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pickVideo(shared::MediaSource) override { co_return std::nullopt; }
};

// An error that carries its own message. The name and photo flows are expected to toast exactly
// this text, while the owned-avatar sheet replaces it with its own "保存失败".
std::exception_ptr serverRefusal()
{
    return std::make_exception_ptr(core::ResponseError(core::ResponseBase{.code = 500, .msg = QStringLiteral("服务繁忙")}));
}

// Builds the real service and actions around fakes at the edges: the view, the picker, the upload
// function and the repository. Toasts, storage and the picker instance are process-wide, so the
// constructor sets them up and the destructor puts them back; otherwise one test's state would
// reach the next.
class ProfileFlowsTest : public ::testing::Test
{
public:
    ProfileFlowsTest()
    {
        core::AppToast::resetForTests();
        // The preferences file lives in this test's own temporary folder, so no stored value
        // carries over between tests.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // The temporary root has to exist before an upload: UploadFolderIsGoneAfterAFailingWrite
        // shows that `uploadCroppedAvatar` throws when it cannot create its folder there.
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        repository = std::make_shared<FakeMyRepository>();
        auto upload = [this](QString path) -> QCoro::Task<QString> {
            QFile file(path);
            // The bytes are read during the call because the file is gone once the flow ends. The
            // entry is pushed before a scripted failure is thrown, so a failed upload still counts
            // as one attempt.
            uploads.push_back({path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
            if (uploadFailure)
                std::rethrow_exception(uploadFailure);
            co_return QStringLiteral("https://files.example.invalid/avatar/1.png");
        };
        actions = std::make_shared<MyTabActions>(nullptr, nullptr, repository, upload, temporaryRoot());
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {test::switchableAuth(),
                          myRepositoryProvider.overrideWithValue(std::shared_ptr<MyRepository>(repository)),
                          myTabActionsProvider.overrideWithValue(actions)}});
        // Signing in comes before the first read of the controller, so its initial load already
        // runs for a signed-in user.
        test::switchableAuthOf(*container).become(QStringLiteral("sd-1"));
        await(container->readFuture(myTabControllerProvider));
        // The initial load made repository calls of its own. Awaiting it and then clearing the
        // record leaves the tests with only the calls their flow causes.
        repository->calls.clear();
        view = std::make_shared<ScriptedProfileView>(*container);
        // `picker` is declared near the end of the class but has a default initialiser, so it
        // already exists when the constructor body runs.
        shared::MediaPickerService::setInstance(picker);
    }
    ~ProfileFlowsTest() override
    {
        shared::MediaPickerService::setInstance(nullptr);
        // The container goes while AppStorage is still set up, so anything its providers do on
        // disposal can still reach the storage.
        container.reset();
        AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    QString temporaryRoot() const { return dir.filePath(QStringLiteral("tmp")); }
    // Folders count as well as files, which is what reveals a leftover upload folder. Without
    // NoDotAndDotDot the list would hold "." and ".." and never be empty.
    QStringList leftInTemporaryRoot() const { return QDir(temporaryRoot()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
    // Sets the file's length without writing any picture data, so a file of 20 MiB costs little.
    // That is enough here because the crop dialog is scripted and nothing decodes the photo. Each
    // call truncates and reuses the same path, so an earlier photo does not survive a later call.
    QString photoOfSize(qint64 bytes)
    {
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(bytes));
        return path;
    }

    struct Upload
    {
        QString path;
        QByteArray bytes;
    };

    QTemporaryDir dir;
    std::shared_ptr<FakeMyRepository> repository;
    std::shared_ptr<MyTabActions> actions;
    std::vector<Upload> uploads;
    // Null lets the upload succeed; otherwise the upload lambda rethrows it after recording the
    // attempt.
    std::exception_ptr uploadFailure;
    std::unique_ptr<platform::Container> container;
    std::shared_ptr<ScriptedProfileView> view;
    std::shared_ptr<FakeAvatarPicker> picker = std::make_shared<FakeAvatarPicker>();
    MyTabService service;
};

// Follows the name from the dialog to the repository: a dismissed dialog or an unchanged name ends
// the flow silently, a new one is sent and, only if accepted, followed by a toast and a refresh of
// the tab.
TEST_F(ProfileFlowsTest, NameFlowSendsOnlyANewName)
{
    repository->details = {{my_test::detailNamed("小明")}};
    // The dialog opens with the name the controller holds, so the scripted profile has to be
    // loaded before the first case. The calls this makes are cleared again below.
    await(container->read(myTabControllerProvider.notifier()).refresh());
    repository->calls.clear();
    struct Case
    {
        const char *name;
        bool signedIn;
        std::optional<QString> answer;
        std::exception_ptr failure;
        std::vector<QString> effects;
        std::vector<std::string> calls;
    };
    // The profile keeps answering "小明" throughout: the case after the accepted "小红" still expects
    // the old name in its dialog, so the cases do not build on one another.
    const std::vector<Case> cases{
        {"signed out opens the login", false, QStringLiteral("x"), nullptr, {"open /login"}, {}},
        {"dismissed", true, std::nullopt, nullptr, {"name dialog 小明"}, {}},
        {"the same name again sends nothing", true, QStringLiteral("小明"), nullptr, {"name dialog 小明"}, {}},
        {"a new name, then the tab again",
         true,
         QStringLiteral("小红"),
         nullptr,
         {"name dialog 小明", "toast 更新成功"},
         {"updateUser", "userMenu", "getUserDetail"}},
        {"a refused update is told, nothing refreshed",
         true,
         QStringLiteral("小红"),
         serverRefusal(),
         {"name dialog 小明", "toast 服务繁忙"},
         {"updateUser"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->effects.clear();
        repository->calls.clear();
        repository->updates.clear();
        repository->updateFailure = c.failure;
        view->nickname = c.answer;
        await(service.editNickName(view, c.signedIn));
        EXPECT_EQ(view->effects, c.effects);
        std::vector<std::string> calls = repository->calls;
        // The update must come first, but the refresh calls after it may arrive in either order,
        // so only the tail is sorted: updateUser, userMenu, getUserDetail becomes updateUser,
        // getUserDetail, userMenu. The `min` keeps the start within range when no call was made.
        std::sort(calls.begin() + std::min<std::size_t>(1, calls.size()), calls.end());
        std::vector<std::string> expected = c.calls;
        std::sort(expected.begin() + std::min<std::size_t>(1, expected.size()), expected.end());
        EXPECT_EQ(calls, expected);
        if (!c.calls.empty()) {
            // A refused update is recorded as well, so this holds for both cases that expect
            // calls. The assertion stops the test before element 0 of an empty list could be read.
            ASSERT_EQ(repository->updates.size(), 1u);
            EXPECT_EQ(repository->updates[0].nickName, c.answer);
            // Changing the name must leave the avatar field unset, so that the request does not
            // touch the picture.
            EXPECT_FALSE(repository->updates[0].avatarUrl);
        }
    }
}

// Drives the photo through its whole chain: permission for the camera, pick, size check, crop,
// upload, profile update. Each case breaks the chain at one link, and the expected effects show
// that nothing after that link happened.
TEST_F(ProfileFlowsTest, PhotoFlowFromPickToProfile)
{
    // Ten bytes with the escape counted as one; it ends before the P, which is no hex digit. The
    // content is not a real picture and only has to come out of the upload unchanged.
    const QByteArray png("\x89PNG-bytes", 10);
    // The same address the fixture's upload returns, so finding it in the profile update proves
    // that the upload's result was passed on.
    const QString uploaded = QStringLiteral("https://files.example.invalid/avatar/1.png");
    // The defaults describe a user who grants, picks and crops, and the cases name only what
    // differs. Designated initialisers must follow the order of these fields, so moving one means
    // reordering the cases.
    struct Case
    {
        const char *name;
        AvatarAction action;
        bool granted = true;
        qint64 size = 1000;
        bool picked = true;
        bool pickerFails = false;
        bool cropped = true;
        std::exception_ptr uploadFailure;
        std::exception_ptr updateFailure;
        std::vector<QString> effects;
        bool uploads = false;
        bool updates = false;
    };
    // The size limit is inclusive: 20 x 1024 x 1024 = 20,971,520 bytes go on to the crop, while
    // 20,971,521 are turned away before the crop dialog opens.
    const std::vector<Case> cases{
        {.name = "gallery, exactly 20 MiB, never asks for the camera",
         .action = AvatarAction::gallery,
         .size = 20'971'520,
         .effects = {"avatar sheet", "crop photo.jpg", "toast 更新成功"},
         .uploads = true,
         .updates = true},
        {.name = "one byte more is too large",
         .action = AvatarAction::gallery,
         .size = 20'971'521,
         .effects = {"avatar sheet", "toast 文件过大"}},
        {.name = "camera asks first",
         .action = AvatarAction::camera,
         .effects = {"avatar sheet", "camera permission", "crop photo.jpg", "toast 更新成功"},
         .uploads = true,
         .updates = true},
        {.name = "camera refused picks nothing",
         .action = AvatarAction::camera,
         .granted = false,
         .effects = {"avatar sheet", "camera permission"}},
        {.name = "nothing picked", .action = AvatarAction::gallery, .picked = false, .effects = {"avatar sheet"}},
        {.name = "a failing picker",
         .action = AvatarAction::gallery,
         .pickerFails = true,
         .effects = {"avatar sheet", "toast 无法读取图片"}},
        {.name = "crop cancelled uploads nothing",
         .action = AvatarAction::gallery,
         .cropped = false,
         .effects = {"avatar sheet", "crop photo.jpg"}},
        {.name = "a failed upload, no success",
         .action = AvatarAction::gallery,
         .uploadFailure = std::make_exception_ptr(std::runtime_error("storage down")),
         .effects = {"avatar sheet", "crop photo.jpg", "toast 加载失败"},
         .uploads = true},
        {.name = "a refused profile update after the upload",
         .action = AvatarAction::gallery,
         .updateFailure = serverRefusal(),
         .effects = {"avatar sheet", "crop photo.jpg", "toast 服务繁忙"},
         .uploads = true,
         .updates = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->effects.clear();
        repository->updates.clear();
        repository->updateFailure = c.updateFailure;
        uploads.clear();
        // The kind of failure decides the text: a plain runtime_error ends in the general "加载失败",
        // whereas a ResponseError, as used for the refused update, shows the message it carries.
        uploadFailure = c.uploadFailure;
        picker->asked.clear();
        picker->fails = c.pickerFails;
        const QString photo = photoOfSize(c.size);
        picker->answer = c.picked ? std::optional<QString>(photo) : std::nullopt;
        view->action = c.action;
        view->cameraGranted = c.granted;
        view->cropped = c.cropped ? std::optional<QByteArray>(png) : std::nullopt;

        await(service.editAvatar(view, true));
        EXPECT_EQ(view->effects, c.effects);
        if (c.granted) {
            EXPECT_EQ(picker->asked, std::vector<shared::MediaSource>{c.action == AvatarAction::camera
                                                                          ? shared::MediaSource::camera
                                                                          : shared::MediaSource::library});
        }
        // Counts attempts, not successes, which is why the case with the failing upload also
        // expects one.
        ASSERT_EQ(uploads.size(), c.uploads ? 1u : 0u);
        if (c.uploads) {
            EXPECT_EQ(QFileInfo(uploads[0].path).fileName(), QStringLiteral("avatar.png"));
            // Only the prefix of the folder's name is compared, so the rest of it may vary between
            // uploads.
            EXPECT_TRUE(QFileInfo(uploads[0].path).dir().dirName().startsWith(QStringLiteral("avatar_crop_")));
            EXPECT_EQ(uploads[0].bytes, png);
        }
        // Checked after each case, including the failed upload and the refused update: the folder
        // made for the upload must be removed whichever way the flow ends.
        EXPECT_TRUE(leftInTemporaryRoot().isEmpty()) << leftInTemporaryRoot().join(u',').toStdString();
        ASSERT_EQ(repository->updates.size(), c.updates ? 1u : 0u);
        if (c.updates) {
            EXPECT_EQ(repository->updates[0].avatarUrl, uploaded);
        }
    }
}

// The exchange action hands over to the owned-avatar sheet, and the flow reacts to its answer
// alone. No toast is expected from the flow; the sheet's model reports its own "保存成功" through
// AppToast.
TEST_F(ProfileFlowsTest, OwnedAvatarRoadRefreshesWithoutTheUpdateToast)
{
    struct Case
    {
        const char *name;
        // Three answers are told apart: none means the sheet was dismissed, an empty string means
        // something was saved without a new picture, and any other text is the picture to store in
        // the profile.
        std::optional<QString> answer;
        bool updates;
        bool refreshes;
    };
    const std::vector<Case> cases{
        {"dismissed", std::nullopt, false, false},
        {"a frame only keeps the avatar and still refreshes", QString(), false, true},
        {"an avatar's picture becomes the profile's", QStringLiteral("https://files.example.invalid/a3.png"), true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->effects.clear();
        repository->calls.clear();
        repository->updates.clear();
        view->action = AvatarAction::exchange;
        view->exchanged = c.answer;
        await(service.editAvatar(view, true));
        EXPECT_EQ(view->effects, (std::vector<QString>{"avatar sheet", "owned sheet"}));
        EXPECT_EQ(repository->updates.size(), c.updates ? 1u : 0u);
        if (c.updates) {
            EXPECT_EQ(repository->updates[0].avatarUrl, c.answer);
        }
        // Loading the profile detail serves as the sign of a refresh, which is due after a
        // frame-only save even though no profile update is sent.
        EXPECT_EQ(repository->count("getUserDetail"), c.refreshes ? 1 : 0);
    }
}

TEST_F(ProfileFlowsTest, AViewGoneDuringTheCropStopsBeforeTheUpload)
{
    view->action = AvatarAction::gallery;
    picker->answer = photoOfSize(10);
    // The crop does deliver bytes, so a flow that stops here stops because the view is gone and
    // not because the crop was cancelled.
    view->cropped = QByteArray("png");
    view->duringCrop = [this](const QString &) { view->shown = false; };
    await(service.editAvatar(view, true));
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(repository->updates.empty());
}

TEST_F(ProfileFlowsTest, UploadFolderIsGoneAfterAFailingWrite)
{
    // A temporary root that cannot take a folder: the upload never starts.
    auto unwritable = std::make_shared<MyTabActions>(nullptr, nullptr, repository,
                                                     [this](QString path) -> QCoro::Task<QString> {
                                                         // Records any call at all, so the empty list below
                                                         // proves that the upload function was never entered.
                                                         uploads.push_back({path, {}});
                                                         co_return QString();
                                                     },
                                                     dir.filePath(QStringLiteral("missing/deeper")));
    // Called directly on the actions, with no service in between to turn the failure into a toast,
    // so the exception itself reaches the test.
    EXPECT_THROW(await(unwritable->uploadCroppedAvatar(QByteArray("png"))), std::runtime_error);
    EXPECT_TRUE(uploads.empty());
}

// The owned-avatar sheet's model.
class UpdateAvatarSheetTest : public ::testing::Test
{
public:
    // `toasts` reads the whole pending queue, so a message left by another test would spoil the
    // exact comparisons.
    UpdateAvatarSheetTest() { core::AppToast::resetForTests(); }
    ~UpdateAvatarSheetTest() override { core::AppToast::resetForTests(); }

    // Without an id or an image the matching field stays unset, which lets a case build an avatar
    // that cannot be sent to the server by id.
    static DressItemBean item(std::optional<qint64> id, bool inUse, QString image = {})
    {
        DressItemBean bean;
        bean.goodsId = id;
        bean.useStatus = inUse ? store::UseStatus::inUse : store::UseStatus::unused;
        if (!image.isEmpty())
            bean.goodsMainImage = image;
        return bean;
    }
    // Reads without emptying the queue: messages add up over a test until `resetForTests` is
    // called.
    static QStringList toasts()
    {
        QStringList list;
        for (const core::ToastRequest &request : core::AppToast::pending())
            list << request.message;
        return list;
    }

    std::shared_ptr<FakeMyRepository> repository = std::make_shared<FakeMyRepository>();
};

// Runs load, taps and submit on a fresh model per case and compares what is selected, what is sent
// and what the sheet answers. In the expected entries kind 3 is the avatar and kind 6 the frame;
// an index of -1 means that nothing is selected.
TEST_F(UpdateAvatarSheetTest, SelectionAndSavedEntries)
{
    using platform::Json;
    struct Case
    {
        const char *name;
        std::vector<DressItemBean> avatars;
        std::vector<DressItemBean> frames;
        int avatarAfterLoad;
        int frameAfterLoad;
        std::vector<int> avatarTaps;
        std::vector<int> frameTaps;
        // None: nothing saved, with `toast`.
        std::optional<std::vector<Json>> entries;
        // None means the sheet has nothing to hand back and stays open; an empty string is a
        // successful save in which no avatar was tapped.
        std::optional<QString> answer;
        QString toast;
    };
    // A save always carries a frame entry, with a null goodsId when no frame is selected. The
    // avatar entry is added only for a tapped avatar with an id: in the first case avatar 32 is
    // worn and selected but untouched, so only frame 62 is sent. Nothing is saved when no avatar
    // or frame is selected and the frame is as it was loaded.
    const std::vector<Case> cases{
        {.name = "worn items selected; saving untouched sends only the frame",
         .avatars = {item(31, false, "a31"), item(32, true, "a32")},
         .frames = {item(61, false), item(62, true)},
         .avatarAfterLoad = 1,
         .frameAfterLoad = 1,
         .entries = std::vector<Json>{{{"kindId", 6}, {"goodsId", 62}}},
         .answer = QString(),
         .toast = "保存成功"},
        {.name = "no frame worn selects none, so an avatar does not put one on",
         .avatars = {item(31, false, "a31")},
         .frames = {item(61, false), item(62, false)},
         .avatarAfterLoad = -1,
         .frameAfterLoad = -1,
         .avatarTaps = {0},
         .entries = std::vector<Json>{{{"kindId", 3}, {"goodsId", 31}}, {{"kindId", 6}, {"goodsId", nullptr}}},
         .answer = QStringLiteral("a31"),
         .toast = "保存成功"},
        {.name = "a second tap takes the worn frame off",
         .avatars = {},
         .frames = {item(61, true)},
         .avatarAfterLoad = -1,
         .frameAfterLoad = 0,
         .frameTaps = {0},
         .entries = std::vector<Json>{{{"kindId", 6}, {"goodsId", nullptr}}},
         .answer = QString(),
         .toast = "保存成功"},
        {.name = "a frame tapped on and off again is no change",
         .avatars = {},
         .frames = {item(61, false)},
         .avatarAfterLoad = -1,
         .frameAfterLoad = -1,
         .frameTaps = {0, 0},
         .entries = std::nullopt,
         .answer = std::nullopt,
         .toast = "请选择头像或头像框"},
        {.name = "an empty frame list with an avatar",
         .avatars = {item(31, false, "a31")},
         .frames = {},
         .avatarAfterLoad = -1,
         .frameAfterLoad = -1,
         .avatarTaps = {0},
         .entries = std::vector<Json>{{{"kindId", 3}, {"goodsId", 31}}, {{"kindId", 6}, {"goodsId", nullptr}}},
         .answer = QStringLiteral("a31"),
         .toast = "保存成功"},
        {.name = "a second avatar tap deselects; nothing chosen",
         .avatars = {item(31, true, "a31")},
         .frames = {},
         .avatarAfterLoad = 0,
         .frameAfterLoad = -1,
         .avatarTaps = {0},
         .entries = std::nullopt,
         .answer = std::nullopt,
         .toast = "请选择头像或头像框"},
        {.name = "an avatar without an id sends only the frame, keeps its picture",
         .avatars = {item(std::nullopt, false, "a0")},
         .frames = {item(61, true)},
         .avatarAfterLoad = -1,
         .frameAfterLoad = 0,
         .avatarTaps = {0},
         .entries = std::vector<Json>{{{"kindId", 6}, {"goodsId", 61}}},
         .answer = QStringLiteral("a0"),
         .toast = "保存成功"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        repository->owned = {{3, c.avatars}, {6, c.frames}};
        repository->ownedKinds.clear();
        repository->dressSaves.clear();
        UpdateAvatarSheetModel model(repository);
        EXPECT_TRUE(model.loading());
        await(model.load());
        EXPECT_EQ(repository->ownedKinds, (std::vector<qint64>{3, 6}));
        EXPECT_FALSE(model.loading());
        EXPECT_EQ(model.selectedAvatar(), c.avatarAfterLoad);
        EXPECT_EQ(model.selectedFrame(), c.frameAfterLoad);
        // A tap works as a toggle: on another item it selects, on the selected one it deselects.
        // Two taps on frame 0 therefore lead from -1 to 0 and back to -1.
        for (int tap : c.avatarTaps)
            model.select(tap);
        for (int tap : c.frameTaps)
            model.selectFrame(tap);
        EXPECT_EQ(await(model.submit()), c.answer);
        if (c.entries) {
            ASSERT_EQ(repository->dressSaves.size(), 1u);
            // Compared as JSON arrays, so the order counts too: the avatar's entry comes before
            // the frame's.
            EXPECT_EQ(Json(repository->dressSaves[0]), Json(*c.entries));
        } else {
            EXPECT_TRUE(repository->dressSaves.empty());
        }
        EXPECT_EQ(toasts(), QStringList{c.toast});
    }
}

// Takes three models through trouble in turn: lists that fail to load, a save the server refuses,
// and a sheet closed before its lists arrive. All share one fake repository, so each part sets or
// clears the failures it depends on.
TEST_F(UpdateAvatarSheetTest, FailuresKeepTheSheetUsable)
{
    // Lists that fail: both empty, no toast.
    repository->ownedFailure = std::make_exception_ptr(std::runtime_error("offline"));
    UpdateAvatarSheetModel failed(repository);
    await(failed.load());
    // Loading has to end on failure as well, or the sheet would show its loading state for good.
    EXPECT_FALSE(failed.loading());
    EXPECT_TRUE(failed.avatars().isEmpty());
    EXPECT_TRUE(failed.frames().isEmpty());
    EXPECT_TRUE(toasts().isEmpty());

    // A refused save: "保存失败", the selection kept, saving possible again.
    repository->ownedFailure = nullptr;
    repository->owned = {{3, {item(31, false, "a31")}}, {6, {}}};
    repository->dressSaveFailure = serverRefusal();
    UpdateAvatarSheetModel model(repository);
    await(model.load());
    model.select(0);
    EXPECT_EQ(await(model.submit()), std::nullopt);
    // The sheet's own text is expected here, not the "服务繁忙" carried by the error.
    EXPECT_EQ(toasts(), QStringList{"保存失败"});
    EXPECT_FALSE(model.submitting());
    EXPECT_EQ(model.selectedAvatar(), 0);
    repository->dressSaveFailure = nullptr;
    // Submitted again without another tap: the selection that survived the refusal is enough to
    // save.
    EXPECT_EQ(await(model.submit()), QStringLiteral("a31"));
    // The fake records refused saves too, so two entries mean one refused attempt and one
    // accepted.
    EXPECT_EQ(repository->dressSaves.size(), 2u);

    // Closed before the lists arrive: nothing taken.
    UpdateAvatarSheetModel closed(repository);
    closed.close();
    await(closed.load());
    // The lists are still scripted and would load, so a model that remains in its loading state
    // shows that `load` dropped its result after `close`.
    EXPECT_TRUE(closed.loading());
}

} // namespace
} // namespace movra::features::my
