/*
 * Checks when the parental control status and study mode are fetched from the user detail request,
 * and how the answer is stored. Tests call refresh on a service and count requests at a scripted
 * repository, while a fake clock moves time past the throttle without real waiting. Results are
 * read back through global app storage, which the fixture opens on a temporary file and resets
 * afterwards. The last test takes the service from a container to see what an account switch does
 * to a request in flight.
 */
#include "features/wordbook/word_kit/data/parental_control_sync_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"
#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/support/await_task.h"

#include "core/config/parental_control_storage.h"
#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedWordBookRepository;
using Answer = ScriptedWordBookRepository::Answer;
using core::ParentalControlStorage;
using core::ParentalControlType;
using core::StudyLearnMode;

constexpr const char *kUserDetail = "user/getUserDetail";

class ParentalControlSyncTest : public ::testing::Test
{
protected:
    ParentalControlSyncTest()
    {
        // App storage is global state, so each test opens it on its own temporary file and the
        // destructor resets it. Without the reset, a stored status could reach the next test.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    ~ParentalControlSyncTest() override { core::AppStorage::resetForTests(); }

    std::shared_ptr<ParentalControlSyncService> made()
    {
        // Login is asked for through the callback, so changing the field affects a service that
        // already exists.
        return std::make_shared<ParentalControlSyncService>(repository, [this] { return loggedIn; });
    }
    void advance(qint64 ms) { clock.advance(std::chrono::milliseconds(ms)); }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Declared after the clock it refers to, so it is destroyed first and never refers to a clock
    // that is gone.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    bool loggedIn = true;
};

TEST_F(ParentalControlSyncTest, OneRequestPerThirtySecondsAfterASuccess)
{
    // The limit is exact: a gap of 29,999 ms is still throttled and 30,000 ms is not.
    const struct
    {
        const char *name;
        qint64 gapMs;
        std::size_t requests;
    } cases[] = {
        {"10 s apart", 10'000, 1},
        {"just under 30 s", 29'999, 1},
        {"30 s apart", 30'000, 2},
        {"a minute apart", 60'000, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        // A new service has no last sync, so the first refresh of each row always sends, although
        // the clock keeps running from row to row.
        auto service = made();
        movra::test::await(service->refresh());
        advance(c.gapMs);
        movra::test::await(service->refresh());
        EXPECT_EQ(repository->count(kUserDetail), c.requests);
    }
}

TEST_F(ParentalControlSyncTest, AFailureLeavesNoThrottleAndLoggedOutSendsNothing)
{
    auto service = made();
    repository->answers[kUserDetail] = {Answer::fail};
    movra::test::await(service->refresh());
    // No time has passed since the failure, so this second request shows that only a success
    // starts the throttle.
    movra::test::await(service->refresh());
    EXPECT_EQ(repository->count(kUserDetail), 2u);

    loggedIn = false;
    // The second refresh succeeded and started the throttle. Moving on a full minute rules it out,
    // so the unchanged count can only come from the logout.
    advance(60'000);
    movra::test::await(service->refresh());
    EXPECT_EQ(repository->count(kUserDetail), 2u);
}

TEST_F(ParentalControlSyncTest, OverlappingCallsShareOneRequest)
{
    auto service = made();
    repository->answers[kUserDetail] = {Answer::hold};
    auto first = movra::test::capture(service->refresh());
    auto second = movra::test::capture(service->refresh());
    auto third = movra::test::capture(service->refresh());
    EXPECT_EQ(repository->count(kUserDetail), 1u);
    // The later callers wait for the shared request too and do not return early, so each of them
    // finishes after the result is in.
    EXPECT_FALSE(first->done || second->done || third->done);
    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return first->done && second->done && third->done; }));
    EXPECT_EQ(repository->count(kUserDetail), 1u);
}

TEST_F(ParentalControlSyncTest, StoresTheStatusAndTheStudyMode)
{
    // Only status 3 enables the control; 1, 2 and a missing status all disable it. A study value
    // of 1 selects afterSteps, while 0 or a missing value selects immediate, and the missing value
    // is stored as 0.
    const struct
    {
        std::optional<qint64> parentalStatus;
        std::optional<qint64> studyJson;
        ParentalControlType type;
        StudyLearnMode mode;
    } cases[] = {
        {3, 1, ParentalControlType::enabled, StudyLearnMode::afterSteps},
        {1, 1, ParentalControlType::disabled, StudyLearnMode::afterSteps},
        {2, 0, ParentalControlType::disabled, StudyLearnMode::immediate},
        {std::nullopt, std::nullopt, ParentalControlType::disabled, StudyLearnMode::immediate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parentalStatus.value_or(-1));
        repository->userDetail.parentalStatus = c.parentalStatus;
        repository->userDetail.studyJson = c.studyJson;
        // A service kept across the rows would be throttled after the first one, since the clock
        // does not move here.
        movra::test::await(made()->refresh());
        EXPECT_EQ(ParentalControlStorage::type(), c.type);
        EXPECT_EQ(ParentalControlStorage::learnMode(), c.mode);
        EXPECT_EQ(core::AppStorage::getInt(QStringLiteral("studyJson")), c.studyJson.value_or(0));
    }
}

TEST_F(ParentalControlSyncTest, AnAccountSwitchDropsTheResultInFlight)
{
    platform::Container container{{.overrides = {fake::settableAuth(),
                                                  wordBookRepositoryProvider.overrideWithValue(repository)}}};
    auto &auth = fake::settableAuthOf(container);
    auth.signIn(QStringLiteral("sd-1001"));
    auto before = container.read(parentalControlSyncServiceProvider);
    repository->answers[kUserDetail] = {Answer::hold};
    // Status 3 would switch the control on, so a late write for the old account would show up in
    // storage.
    repository->userDetail.parentalStatus = 3;
    auto pending = movra::test::capture(before->refresh());

    auth.signIn(QStringLiteral("sd-2002"));
    auto after = container.read(parentalControlSyncServiceProvider);
    ASSERT_NE(before, after);
    EXPECT_TRUE(before->isDisposed());
    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return pending->done; }));
    // The released answer reached a disposed service, which finishes its refresh without storing
    // anything.
    EXPECT_EQ(ParentalControlStorage::type(), ParentalControlType::disabled);

    // The new service has no last sync and fetches for the new account.
    movra::test::await(after->refresh());
    // One request came from each service. The second is not held back by a throttle, and its
    // answer is stored.
    EXPECT_EQ(repository->count(kUserDetail), 2u);
    EXPECT_EQ(ParentalControlStorage::type(), ParentalControlType::enabled);
}

} // namespace
} // namespace movra::features::wordbook
