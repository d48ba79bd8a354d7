/*
 * Drives the check-in popup's model and the provider that decides whether the parental lock
 * applies, with scripted repositories in place of a server. A test queues replies on the fakes,
 * acts through the model or a provider of the fixture's container, then looks at call counts,
 * toasts and stored settings. A check-in goes from the model to userCheckInDaily and, if it
 * succeeds while the popup is still there, on to a second loadUserDailyData. Its success is also
 * noted in a SignInOutcome kept outside the model, which is how it survives the popup. The lock
 * tests have to store a control type first, because that type decides whether a request is made at
 * all.
 */
#include "features/store/presentation/check_in_gate/parental_control_required.h"
#include "features/store/presentation/check_in_gate/sign_in_popup.h"
#include "features/store/presentation/check_in_gate/sign_in_popup_controller.h"
#include "features/store/presentation/store_qml.h"

#include "features/my/data/repositories/my_repository.h"
#include "features/store/data/repositories/store_repository.h"

#include "core/config/parental_control_storage.h"
#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"
#include "platform/json/json.h"
#include "platform/json/json_type_error.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/features/my/presentation/fake_my_repository.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace movra::features::store {
namespace {

using core::AppStorage;
using core::ParentalControlStorage;
using core::ParentalControlType;
using platform::Json;
using test::await;

// Handed back as a pointer instead of thrown, so that a test can queue it and the fake can raise
// it later from inside its coroutine, where a network error would surface.
std::exception_ptr refused()
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QStringLiteral("服务繁忙");
    return std::make_exception_ptr(core::ResponseError(envelope));
}

// Each load takes the next queued week (or failure); each check-in waits
// for the test when `held`, then answers `checkInFailure` or success.
class ScriptedStoreRepository : public StoreRepository
{
public:
    // No client stands behind this repository; the two overrides below answer without reaching the
    // base class.
    ScriptedStoreRepository() : StoreRepository(nullptr) {}

    QCoro::Task<Data<UserCheckInResultBean>> loadUserDailyData() override
    {
        ++loads;
        // Both fronts are copied before the pops, which destroy the queued elements. One load
        // takes from both queues, so a failing load also uses up a queued week. A null entry in
        // loadFailures lets that load succeed, and with no week queued the answer is an object
        // without a list.
        const Json answer = weeks.empty() ? Json::object() : weeks.front();
        const std::exception_ptr failure = loadFailures.empty() ? nullptr : loadFailures.front();
        if (!weeks.empty())
            weeks.pop_front();
        if (!loadFailures.empty())
            loadFailures.pop_front();
        if (failure)
            std::rethrow_exception(failure);
        Data<UserCheckInResultBean> reply;
        reply.code = 200;
        reply.data = UserCheckInResultBean::fromJson(answer);
        co_return reply;
    }
    QCoro::Task<core::ResponseBase> userCheckInDaily() override
    {
        // Counted before the wait, so a test can see a check-in that is still held.
        ++checkIns;
        // The reply is fixed when the call starts: changing `held` or `checkInFailure` during the
        // wait does not affect a check-in already under way.
        const test::Deferred<int> answer = held;
        const std::exception_ptr failure = checkInFailure;
        if (holding)
            co_await answer.wait();
        if (failure)
            std::rethrow_exception(failure);
        co_return core::ResponseBase{.code = 200};
    }

    std::deque<Json> weeks;
    std::deque<std::exception_ptr> loadFailures;
    std::exception_ptr checkInFailure;
    bool holding = false;
    // The coroutine waits on a copy while the test resolves this one; copies share the result.
    test::Deferred<int> held;
    int loads = 0;
    int checkIns = 0;
};

// Days count from 0 and the first `done` of them are completed. weekJson(7, 2) gives coins 10 to
// 70 with days 0 and 1 completed and day 2 the next one open.
Json weekJson(int days, int done = 0)
{
    Json list = Json::array();
    for (int day = 0; day < days; ++day)
        list.push_back(Json{{"coin", 10 * (day + 1)}, {"completeStatus", day < done ? 1 : 0}, {"taskName", "d"}});
    return Json{{"data", list}};
}

class CheckInGateTest : public ::testing::Test
{
protected:
    CheckInGateTest()
    {
        // Toasts and AppStorage are global, so each test begins with no pending toasts and with a
        // preferences file in its own temporary folder.
        core::AppToast::resetForTests();
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // Has to come before openPopup, whose QML imports the module registered here.
        registerStoreQml(engine, *container);
        test::switchableAuthOf(*container).become(QStringLiteral("sd-1"));
    }
    ~CheckInGateTest() override
    {
        // The model goes before the container it works in, and the container before the storage is
        // reset.
        popup.reset();
        container.reset();
        AppStorage::resetForTests();
        // A test's presenter captures that test's locals by reference and must not stay installed
        // after it.
        shared::AppDialogs::setPresenterForTests({});
        core::AppToast::resetForTests();
    }

    std::vector<QString> toasts() const
    {
        std::vector<QString> texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }
    // The popup's model as the view makes it, in this test's container.
    SignInPopupModel &openPopup(int signStatus = 0)
    {
        // The component may go at the end of this method: create() passes ownership of the object
        // to the caller, and `popup` takes it.
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral("import Movra.Features.Store\nSignInPopupModel { signStatus: %1 }").arg(signStatus).toUtf8(),
            QUrl());
        popup.reset(qobject_cast<SignInPopupModel *>(component.create()));
        EXPECT_NE(popup, nullptr) << component.errorString().toStdString();
        // The outcome is a member of the fixture, so it can still be read after `popup` is reset.
        popup->setOutcome(&outcome);
        return *popup;
    }
    std::vector<WeekCheckInBean> shownWeek()
    {
        // A failed reload can leave the earlier week as the value, and that week is returned then.
        // No value at all reads as an empty week.
        const auto state = container->read(signInPopupControllerProvider);
        return state.valueOrNull() ? *state.valueOrNull() : std::vector<WeekCheckInBean>{};
    }
    bool loaded() { return movra::test::runUntil([&] { return popup && popup->state().hasValue; }); }

    bool lockAnswer()
    {
        // Listening keeps the provider in use while its request runs. The subscription ends with
        // this method, so the next call has the lock worked out again, which the table of cases
        // below relies on.
        auto subscription = container->listen(parentalControlRequiredProvider, [](const auto &) {});
        movra::test::runUntil([&] { return !subscription.read().isLoading(); });
        const auto state = subscription.read();
        // Without this check a failed provider would pass for "not locked", since a missing value
        // reads as false below.
        EXPECT_FALSE(state.hasError());
        return state.valueOrNull() && *state.valueOrNull();
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // In place before the container is built, so timed holds run on the test's clock and end only
    // when a test advances it.
    platform::ScopedClock scopedClock{clock};
    // The concrete type is kept here for scripting; the container's override needs the base type,
    // hence the casts below.
    std::shared_ptr<ScriptedStoreRepository> store = std::make_shared<ScriptedStoreRepository>();
    std::shared_ptr<my::my_test::FakeMyRepository> my = std::make_shared<my::my_test::FakeMyRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {test::switchableAuth(),
                      storeRepositoryProvider.overrideWithValue(std::static_pointer_cast<StoreRepository>(store)),
                      my::myRepositoryProvider.overrideWithValue(std::static_pointer_cast<my::MyRepository>(my))}});
    QQmlEngine engine;
    std::unique_ptr<SignInPopupModel> popup;
    SignInOutcome outcome;
};

TEST_F(CheckInGateTest, TheWeekReadsAsTheViewsShowIt)
{
    const struct
    {
        const char *name;
        Json answer;
        int days;
    } cases[] = {
        {"seven days", weekJson(7), 7},
        {"five days", weekJson(5), 5},
        {"no list", Json::object(), 0},
        {"a null list", Json{{"data", nullptr}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->weeks = {c.answer};
        EXPECT_EQ(await(container->readFuture(signInPopupControllerProvider)).size(), std::size_t(c.days));
        // Makes the next case load again and take its own queued week instead of reading the
        // previous result.
        container->invalidate(signInPopupControllerProvider);
    }
    // A day without coin or name shows "+0" and an empty label.
    const QVariantList days = signInWeekVariant({WeekCheckInBean{}, WeekCheckInBean{.completeStatus = CheckInStatus::completed}});
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].toMap(), (QVariantMap{{"coin", 0.0}, {"done", false}, {"name", QString()}}));
    EXPECT_TRUE(days[1].toMap().value("done").toBool());
}

TEST_F(CheckInGateTest, ADoubleTapChecksInOnceThenTheReloadedWeekShows)
{
    // The first week is for opening the popup, the second for the reload after the check-in. They
    // differ only in day 2, so finding that day completed at the end proves that the reloaded week
    // is shown.
    store->weeks = {weekJson(7, 2), weekJson(7, 3)};
    SignInPopupModel &model = openPopup();
    ASSERT_TRUE(loaded());
    store->holding = true;

    model.signIn();
    // Arrives while the first check-in is still held, so being busy is what drops it.
    model.signIn();
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(store->checkIns, 1);
    store->held.resolve(1);

    ASSERT_TRUE(movra::test::runUntil([&] { return !model.busy(); }));
    EXPECT_EQ(store->checkIns, 1);
    EXPECT_EQ(model.signStatus(), 1);
    EXPECT_TRUE(model.doneHere());
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(store->loads, 2);
    EXPECT_EQ(shownWeek()[2].completeStatus, CheckInStatus::completed);
    EXPECT_TRUE(toasts().empty());

    // Done today: the button no longer checks in.
    model.signIn();
    // Gives a check-in started by mistake the chance to reach the counter before it is read.
    movra::test::processPending();
    EXPECT_EQ(store->checkIns, 1);
}

TEST_F(CheckInGateTest, FailuresToastAndLeaveTheCheckInOpenButAFailedReloadStillCounts)
{
    store->weeks = {weekJson(7, 2)};
    SignInPopupModel &model = openPopup();
    ASSERT_TRUE(loaded());

    // A refused check-in, also one the network layer would have toasted.
    store->checkInFailure = refused();
    // The coroutine behind the button is awaited directly, so everything it does has happened
    // before the checks.
    await(model.signInNow());
    EXPECT_EQ(toasts(), std::vector{QStringLiteral("签到失败，请稍后重试")});
    EXPECT_EQ(model.signStatus(), 0);
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(outcome.succeeded());

    // Then a check-in whose reload fails: the old week stays, it counts.
    core::AppToast::resetForTests();
    store->checkInFailure = nullptr;
    // The popup already made its first load, so this failure meets the reload that follows the
    // check-in.
    store->loadFailures = {std::make_exception_ptr(platform::JsonTypeError("expected an array", "data"))};
    await(model.signInNow());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(model.signStatus(), 1);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(shownWeek().size(), 7u);
    // The refused attempt counts as well: one refused and one successful.
    EXPECT_EQ(store->checkIns, 2);
}

TEST_F(CheckInGateTest, ACheckInOutlivingItsPopupStillReportsAndReloadsNothing)
{
    store->weeks = {weekJson(7)};
    SignInPopupModel &model = openPopup();
    ASSERT_TRUE(loaded());
    store->holding = true;
    model.signIn();
    // `model` refers to the object destroyed here, so from now on only the outcome and the fakes
    // may be looked at.
    popup.reset(); // the popup's view goes; nothing watches the week
    movra::test::processPending();
    store->held.resolve(1);
    movra::test::processPending();

    EXPECT_TRUE(outcome.succeeded());
    // The single load is the one made on opening.
    EXPECT_EQ(store->loads, 1);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CheckInGateTest, ShowAnswersWhetherACheckInSucceededHoweverItClosed)
{
    // In every row the answer equals whether a check-in succeeded. The second row matters most: a
    // dismissal brings no result, so the true can only come from the outcome object.
    const struct
    {
        const char *name;
        std::optional<QVariant> result; // none: dismissed
        bool succeeded;
        bool expected;
    } cases[] = {
        {"dismissed before a check-in", std::nullopt, false, false},
        {"dismissed after one", std::nullopt, true, true},
        {"closed before", QVariant(false), false, false},
        {"closed after", QVariant(true), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap properties;
        // Takes the place of the real dialog: it keeps the properties it was given, marks the
        // outcome the way a check-in would, and closes at once with the row's result.
        shared::AppDialogs::setPresenterForTests(
            [&](QUrl, QVariantMap shown, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
                properties = shown;
                if (c.succeeded)
                    qobject_cast<SignInOutcome *>(shown.value("outcome").value<QObject *>())->succeed();
                co_return c.result;
            });
        QObject view;
        EXPECT_EQ(await(SignInPopup::show(&view, 0)), c.expected);
        EXPECT_EQ(properties.value("signStatus").toInt(), 0);
    }
}

TEST_F(CheckInGateTest, TheLockIsAskedOnlyWhileItAppliesAndCountsAsOnWhenUnknown)
{
    // Status 3 keeps the lock, while status 1 or no status lifts it and stores `disabled`. A
    // failed request keeps it, even when the bean beside the failure says 1. The first two rows
    // are settled without a request: a stored `disabled` wins over status 3, and a logged-out user
    // stays locked.
    const struct
    {
        const char *name;
        bool enabled;
        bool loggedIn;
        std::optional<qint64> parentalStatus;
        std::exception_ptr failure;
        bool locked;
        int requests;
        ParentalControlType storedAfter;
    } cases[] = {
        {"disabled", false, true, 3, nullptr, false, 0, ParentalControlType::disabled},
        {"enabled, logged out", true, false, 3, nullptr, true, 0, ParentalControlType::enabled},
        {"status 3", true, true, 3, nullptr, true, 1, ParentalControlType::enabled},
        {"a refused request", true, true, 3, refused(), true, 1, ParentalControlType::enabled},
        {"a detail of the wrong kind", true, true, 1,
         std::make_exception_ptr(platform::JsonTypeError("expected an object", "data")), true, 1,
         ParentalControlType::enabled},
        {"status 1", true, true, 1, nullptr, false, 1, ParentalControlType::disabled},
        {"no status", true, true, std::nullopt, nullptr, false, 1, ParentalControlType::disabled},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ParentalControlStorage::saveType(c.enabled ? ParentalControlType::enabled
                                                               : ParentalControlType::disabled));
        test::switchableAuthOf(*container).become(c.loggedIn ? std::optional(QStringLiteral("sd-1")) : std::nullopt);
        // Calls and replies are both replaced per row: the rows that make no request leave their
        // reply unused, and it must not answer the next one.
        my->calls.clear();
        my->details = {{.bean = account::LoginResultBean{.parentalStatus = c.parentalStatus}, .failure = c.failure}};

        EXPECT_EQ(lockAnswer(), c.locked);
        EXPECT_EQ(my->count("getUserDetail"), c.requests);
        EXPECT_EQ(ParentalControlStorage::type(), c.storedAfter);
    }
    // Switched off by the last case: the next visit asks nothing.
    my->calls.clear();
    EXPECT_FALSE(lockAnswer());
    EXPECT_EQ(my->count("getUserDetail"), 0);
}

// Refuses to store the parental type.
class RefusingStore : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // Refuses a single key, and only while `refuse` is set, so a test can first store `enabled`
    // normally and block the change afterwards.
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return refuse && key == QLatin1String("controlType") ? false : PreferencesStore::setValue(key, value);
    }
    bool refuse = false;
};

TEST_F(CheckInGateTest, AnUnlockThatCannotBeStoredCountsAsLocked)
{
    auto prefs = std::make_shared<RefusingStore>(dir.filePath(QStringLiteral("refusing.json")));
    // Replaces the storage set up by the fixture, so the lock's reads and writes go through the
    // refusing store.
    AppStorage::init(prefs);
    ASSERT_TRUE(ParentalControlStorage::saveType(ParentalControlType::enabled));
    prefs->refuse = true;
    my->details = {{.bean = account::LoginResultBean{.parentalStatus = 1}}};

    // The reply has status 1, which would lift the lock, but `disabled` can't be saved, so the
    // answer is locked and the stored type stays `enabled`.
    EXPECT_TRUE(lockAnswer());
    EXPECT_EQ(ParentalControlStorage::type(), ParentalControlType::enabled);
}

TEST_F(CheckInGateTest, ALockComputedAnewDuringItsRequestAnswersOnlyFromTheNewOne)
{
    ASSERT_TRUE(ParentalControlStorage::saveType(ParentalControlType::enabled));
    // The first reply is held for 1000 ms of the fake clock, the second comes at once, so the
    // newer request finishes first.
    my->details = {{.bean = account::LoginResultBean{.parentalStatus = 3}, .hold = platform::Millis(1000)},
                   {.bean = account::LoginResultBean{.parentalStatus = 3}}};
    std::vector<bool> answers;
    // Only settled values are collected; the loading states in between are left out.
    auto subscription = container->listen(parentalControlRequiredProvider, [&](const platform::AsyncValue<bool> &next) {
        if (!next.isLoading() && next.valueOrNull())
            answers.push_back(*next.valueOrNull());
    });
    // Computed anew while the first request is held.
    movra::test::runUntil([&] { return my->count("getUserDetail") == 1; });
    // Must wait for the first request to be out, or there would be no older reply to arrive late.
    container->invalidate(parentalControlRequiredProvider);
    movra::test::runUntil([&] { return !answers.empty(); });
    // Lets the older reply through after the newer one has answered. A second entry in `answers`
    // would mean that the outdated request still counted.
    clock.advance(platform::Millis(1000));
    movra::test::processPending();

    EXPECT_EQ(answers, std::vector{true});
    EXPECT_EQ(my->count("getUserDetail"), 2);
}

} // namespace
} // namespace movra::features::store
