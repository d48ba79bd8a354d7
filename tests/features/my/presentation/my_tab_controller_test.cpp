/*
 * Runs the my tab's controller inside a real provider container, with a fake repository and a
 * switchable sign-in, and checks the state it builds as well as what it writes elsewhere: the
 * current user and the parental control type. A test first scripts the fake's replies, then awaits
 * a build or a refresh, and last compares the state, the stores and the fake's call log. Held
 * replies sleep on a fake clock, so they arrive when a test advances it. The switch and reload
 * tests rely on this to look at the controller while a request is still open.
 */
#include "features/my/presentation/my_tab_controller.h"

#include "tests/features/my/presentation/fake_my_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/config/parental_control_storage.h"
#include "core/logger/app_log_collector.h"
#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "core/user/user_notifier.h"
#include "platform/async/async.h"
#include "platform/async/wait_all.h"
#include "platform/json/json_type_error.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::my {
namespace {

using core::AppStorage;
using core::ParentalControlType;
using my_test::detailNamed;
using my_test::FakeMyRepository;
using test::await;
using namespace std::chrono_literals;

// A failure of the reply's own envelope, code 500 with a message. The failed-detail test runs it
// and wrongKind() through the same steps, so both error types must be treated alike.
std::exception_ptr envelopeFailure()
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QStringLiteral("服务繁忙");
    return std::make_exception_ptr(core::ResponseError(envelope));
}

// A failure while reading the reply's fields. The menu tests expect this very type to come out of
// a build, so it must differ from what a joint refresh failure throws.
std::exception_ptr wrongKind()
{
    return std::make_exception_ptr(platform::JsonTypeError("expected an integer", "menuType"));
}

class MyTabControllerTest : public ::testing::Test
{
public:
    MyTabControllerTest()
    {
        // Storage is process-wide and the parental control type is kept through it, so each test
        // gets its own file in a temporary directory.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        repository = std::make_shared<FakeMyRepository>();
        // The container gets the same object that the test holds, so replies changed on
        // `repository` after the first build reach the next request.
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {test::switchableAuth(),
                          myRepositoryProvider.overrideWithValue(std::shared_ptr<MyRepository>(repository))}});
    }
    ~MyTabControllerTest() override
    {
        // Members would die only after this body, which is after the storage reset. Dropping the
        // container here ends the providers while storage still exists.
        container.reset();
        AppStorage::resetForTests();
    }

    void signIn(const char *domainId = "sd-1")
    {
        test::switchableAuthOf(*container).become(QString::fromUtf8(domainId));
    }
    // Waits for the build under way or starts one, and rethrows its error; shown() instead reads
    // the present value without waiting, so loading and error states can be seen.
    MyTabState built() { return await(container->readFuture(myTabControllerProvider)); }
    MyTabController &controller() { return container->read(myTabControllerProvider.notifier()); }
    platform::AsyncValue<MyTabState> shown() { return container->read(myTabControllerProvider); }
    std::optional<core::UserInfo> currentUser() { return container->read(core::userProvider); }
    // Gives the empty string both without a user and for a user without a name.
    QString currentNickName() { return currentUser() ? currentUser()->nickName.value_or(QString()) : QString(); }

    QTemporaryDir dir;
    // The clock stands before the scope that refers to it, and both before the container:
    // destruction runs backwards, so pending sleeps never outlive their clock.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<FakeMyRepository> repository;
    std::unique_ptr<platform::Container> container;
};

TEST_F(MyTabControllerTest, SignedOutAsksOnlyTheMenu)
{
    UserCenterMenuBean entry;
    entry.menuName = QStringLiteral("设置");
    repository->menu = {entry, UserCenterMenuBean{}};
    const MyTabState state = built();
    EXPECT_FALSE(state.isLoggedIn);
    EXPECT_FALSE(state.userInfo);
    EXPECT_EQ(state.menuList, repository->menu);
    await(controller().refresh());
    // One menu request from the build and one from the refresh, with no getUserDetail between
    // them.
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"userMenu", "userMenu"}));
    EXPECT_FALSE(currentUser());
}

TEST_F(MyTabControllerTest, SignedInCopiesTheDetailToTheCurrentUser)
{
    // Status 3 turns the parental control on, status 1 turns it off, and a missing status counts
    // as off. Missing study data and study data without days both clear the old count of 99.
    const struct
    {
        const char *name;
        std::function<void(LoginResultBean &)> detail;
        std::optional<qint64> studyDayTotal;
        ParentalControlType parental;
    } cases[] = {
        {"study data and parental lock",
         [](LoginResultBean &b) {
             b.studyData = account::StudyDataBean{};
             b.studyData->studyDayTotal = 12;
             b.parentalStatus = 3;
         },
         12, ParentalControlType::enabled},
        {"no study data", [](LoginResultBean &b) { b.parentalStatus = 1; }, std::nullopt,
         ParentalControlType::disabled},
        {"study data without days, no parental status",
         [](LoginResultBean &b) { b.studyData = account::StudyDataBean{}; }, std::nullopt,
         ParentalControlType::disabled},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The container serves all the cases, so the state of the previous case has to be dropped
        // before this one builds.
        container->invalidate(myTabControllerProvider);
        // What the store held before: a lock and a day count the detail replaces.
        core::ParentalControlStorage::saveType(
            c.parental == ParentalControlType::enabled ? ParentalControlType::disabled : ParentalControlType::enabled);
        core::UserInfo before;
        before.studyDayTotal = 99;
        before.stageName = QStringLiteral("三年级");
        before.nickName = QStringLiteral("旧名");
        await(container->read(core::userProvider.notifier()).setUser(before));
        LoginResultBean detail = detailNamed("林小明");
        detail.userPhone = QStringLiteral("138****0000");
        detail.userRole = 2;
        c.detail(detail);
        repository->details = {{.bean = detail}};
        signIn();
        const MyTabState state = built();
        EXPECT_TRUE(state.isLoggedIn);
        EXPECT_EQ(state.userInfo, detail);
        const core::UserInfo user = *currentUser();
        EXPECT_EQ(user.nickName, QStringLiteral("林小明"));
        EXPECT_EQ(user.phone, QStringLiteral("138****0000"));
        EXPECT_EQ(user.userRole, 2);
        EXPECT_EQ(user.studyDayTotal, c.studyDayTotal);
        EXPECT_FALSE(user.avatarUrl); // absent in the detail: replaced by none
        EXPECT_EQ(user.stageName, QStringLiteral("三年级")); // not in the detail: kept
        EXPECT_EQ(core::ParentalControlStorage::type(), c.parental);
        // Leaves the account signed out, so the next case's signIn() with the same id is a change
        // again.
        test::switchableAuthOf(*container).become(std::nullopt);
    }
}

TEST_F(MyTabControllerTest, AFailedDetailIsLeftOutOfABuildButFailsARefresh)
{
    signIn();
    repository->details = {{.bean = detailNamed("甲")}};
    const MyTabState first = built();
    for (const auto &failure : {envelopeFailure(), wrongKind()}) {
        // Set in each pass, because a stored detail without a parental status turns the control
        // off. Still finding it on after the failed build shows that nothing was written.
        core::ParentalControlStorage::saveType(ParentalControlType::enabled);
        repository->details = {{.failure = failure}};
        // A refresh: the joint failure, the state as it was.
        try {
            await(controller().refresh());
            ADD_FAILURE() << "refreshed";
        } catch (const platform::CombinedLoadError &error) {
            EXPECT_STREQ(error.what(), "加载失败");
            // One failure, since the menu of the same refresh loaded well.
            EXPECT_EQ(error.failures().size(), 1u);
        }
        EXPECT_EQ(shown().value(), first);

        // A build: the tab without a detail, the log line, nothing global changed.
        core::ScopedAppLogCapture log;
        container->invalidate(myTabControllerProvider);
        const MyTabState state = built();
        EXPECT_TRUE(state.isLoggedIn);
        EXPECT_FALSE(state.userInfo);
        EXPECT_EQ(state.menuList, repository->menu);
        ASSERT_FALSE(log.messages().isEmpty());
        EXPECT_TRUE(log.messages().last().startsWith(QStringLiteral("MyTabController.getUserDetail 失败: ")))
            << log.messages().last().toStdString();
        EXPECT_EQ(currentNickName(), QStringLiteral("甲"));
        EXPECT_EQ(core::ParentalControlStorage::type(), ParentalControlType::enabled);
        // A good refresh brings the state back to `first`, which the next pass compares with after
        // its own failed refresh.
        repository->details = {{.bean = detailNamed("甲")}};
        await(controller().refresh());
        EXPECT_EQ(shown().value(), first);
    }
}

TEST_F(MyTabControllerTest, AFailedMenuFailsTheBuildAfterTheDetailWasStored)
{
    signIn();
    repository->details = {{.bean = detailNamed("乙")}};
    repository->menuFailure = wrongKind(); // never retried
    // A build lets the menu's own error through, where a refresh wraps its failures in a
    // CombinedLoadError.
    EXPECT_THROW(built(), platform::JsonTypeError);
    EXPECT_TRUE(shown().hasError());
    EXPECT_EQ(currentNickName(), QStringLiteral("乙"));

    // The retry of the error view builds again.
    repository->menuFailure = nullptr;
    container->invalidate(myTabControllerProvider);
    EXPECT_EQ(built().userInfo, detailNamed("乙"));
}

TEST_F(MyTabControllerTest, ConcurrentRefreshesShareOnePairOfRequests)
{
    signIn();
    built();
    repository->calls.clear();
    repository->menuHold = 100ms;
    repository->details = {{.bean = detailNamed("丙"), .hold = 50ms}};
    // QCoro tasks start at once, so both refreshes have begun before the clock moves. One step of
    // 100ms then covers the menu's hold and the detail's 50ms.
    auto first = controller().refresh();
    auto second = controller().refresh();
    clock.advance(100ms);
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"userMenu", "getUserDetail"}));
    EXPECT_EQ(shown().value().userInfo, detailNamed("丙"));
    EXPECT_FALSE(shown().isLoading());

    // Once it has ended, the next refresh asks again.
    auto third = controller().refresh();
    clock.advance(100ms);
    await(std::move(third));
    // The log was not cleared in between: one menu request from the shared pair and one from the
    // third refresh make 2.
    EXPECT_EQ(repository->count("userMenu"), 2);
}

TEST_F(MyTabControllerTest, AnAccountSwitchDuringARefreshDropsTheRefreshEverywhere)
{
    signIn("sd-1");
    repository->details = {{.bean = detailNamed("旧")}};
    built();
    LoginResultBean late = detailNamed("迟到");
    // Status 3 would turn the control on if the late detail were still stored, so the final check
    // for disabled catches a stray write.
    late.parentalStatus = 3;
    // The refresh's detail arrives late; the rebuild's at once.
    repository->details = {{.bean = late, .hold = 100ms}, {.bean = detailNamed("新")}};
    // Has to come before the switch: the fake takes its queue in order, so the refresh gets the
    // held detail and the rebuild the immediate one.
    auto refreshing = controller().refresh();
    signIn("sd-2");
    const MyTabState rebuilt = built();
    EXPECT_EQ(rebuilt.userInfo, detailNamed("新"));
    clock.advance(100ms);
    // The dropped refresh ends without an error, so its caller sees no failure.
    await(std::move(refreshing));
    EXPECT_EQ(shown().value().userInfo, detailNamed("新"));
    EXPECT_EQ(currentNickName(), QStringLiteral("新"));
    EXPECT_EQ(core::ParentalControlStorage::type(), ParentalControlType::disabled);
}

TEST_F(MyTabControllerTest, ADependencyReloadKeepsThePreviousDataShown)
{
    signIn("sd-1");
    repository->details = {{.bean = detailNamed("一")}};
    const MyTabState first = built();
    // A reload that fails leaves the old data beside the error.
    repository->menuHold = 100ms;
    repository->menuFailure = wrongKind();
    signIn("sd-2");
    EXPECT_TRUE(shown().isReloading());
    EXPECT_EQ(*shown().valueOrNull(), first);
    // The rebuild must already be waiting here, as its sleep counts from the moment it asks for
    // the menu.
    clock.advance(100ms);
    EXPECT_THROW(built(), platform::JsonTypeError);
    EXPECT_TRUE(shown().hasError());
    ASSERT_TRUE(shown().valueOrNull());
    EXPECT_EQ(*shown().valueOrNull(), first);
}

} // namespace
} // namespace movra::features::my
