/*
 * Checks how recorded word ids are queued, merged, sent and kept after failures, and what happens
 * to them when the login changes. Tests record ids on a service, start a flush and compare the
 * calls that reached a scripted repository with the expected ones. Answers queued per path make a
 * call fail or hold, and a held call stays open until the test releases it, which allows ids or
 * flushes to arrive in the middle of a send. The first fixture builds the service directly with a
 * login callback. The second reads it from a container, so that a sign-in replaces the instance
 * and the hand-over of ids can be observed.
 */
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"
#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::RepositoryCall;
using fake::ScriptedWordBookRepository;
using Answer = ScriptedWordBookRepository::Answer;

// Serves both as the account a service is made for and as the current login, so sending is allowed
// unless a test changes one of them.
const QString kAccount = QStringLiteral("sd-1001");

class LearningProgressServiceTest : public ::testing::Test
{
protected:
    // The callback reads the login field on every call, so a test can change the login after the
    // service exists. It holds a plain pointer to the fixture, so the service must not be used
    // once the fixture is gone.
    std::shared_ptr<LearningProgressService> made(std::optional<QString> account = kAccount)
    {
        return std::make_shared<LearningProgressService>(repository, account, [this] { return login; });
    }

    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    std::optional<QString> login = kAccount;
};

TEST_F(LearningProgressServiceTest, RecordingsReachTheirEndpointsOnFlush)
{
    // The two scopes differ only in isPlan, so a key that ignored that field would merge their
    // ids.
    const ReviewScope unitDay3{.bookId = 101, .isPlan = false, .studyDay = 3};
    const ReviewScope planDay3{.bookId = 101, .isPlan = true, .studyDay = 3};
    // Each row lists the complete call sequence, so an extra call or a changed order fails the row
    // as surely as a missing one.
    const struct
    {
        const char *name;
        std::function<void(LearningProgressService &)> record;
        std::vector<RepositoryCall> sent;
    } cases[] = {
        {"the same word twice goes once, in recording order",
         [](auto &s) {
             // Recording 7, 5, 7 sends {7, 5}: the repeat is dropped and 7 keeps its first
             // position.
             s.recordLearned(7);
             s.recordLearned(5);
             s.recordLearned(7);
         },
         {{"userDailyLearn/addLearnWord", {7, 5}}}},
        {"ids of 0 and below are dropped",
         [](auto &s) {
             // None of these ids is queued, so the flush makes no call and still returns true.
             s.recordLearned(0);
             s.recordLearned(-4);
             s.recordWrong(0, std::nullopt);
         },
         {}},
        {"a review without a study day sends none",
         [&](auto &s) { s.recordReview(9, unitDay3); },
         {{"userDailyLearn/addReviewedWord", {9}, 0, 0, std::nullopt}}},
        {"a review with request day 5 sends 5",
         [&](auto &s) { s.recordReview(9, unitDay3, 5); },
         {{"userDailyLearn/addReviewedWord", {9}, 0, 0, 5}}},
        {"a plan-learned word goes to the plan and to the learned words",
         [](auto &s) { s.recordPlanLearned(11, 205, 2); },
         {{"userBookPlan/addBookPlanIdList", {11}, 205, 2}, {"userDailyLearn/addLearnWord", {11}}}},
        {"a plan review carries the scope's book and day and the given type",
         [&](auto &s) { s.recordPlanReview(12, 2, planDay3); },
         {{"userBookPlanReview/addPlanReviewedWord", {12}, 101, 2, 3}}},
        {"keys differing only in scope are sent apart",
         [&](auto &s) {
             // The third record has the same action and scope as the first, so its 3 is a
             // duplicate there. That leaves two keys, sent as {3} and then {4} to the same path,
             // in the order the keys were first recorded.
             s.recordWrong(3, unitDay3);
             s.recordWrong(4, planDay3);
             s.recordWrong(3, unitDay3);
         },
         {{"userWrongWord/addUserWrongWord", {3}}, {"userWrongWord/addUserWrongWord", {4}}}},
        {"nothing pending sends nothing", [](auto &) {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The repository is shared by the rows while the service is new for each one, so only the
        // call log has to be emptied.
        repository->calls.clear();
        auto service = made();
        c.record(*service);
        EXPECT_TRUE(movra::test::await(service->flush()));
        EXPECT_EQ(repository->calls, c.sent);
        EXPECT_TRUE(service->pending().empty());
    }
}

TEST_F(LearningProgressServiceTest, AFailedSendKeepsItsIdsForTheNextFlush)
{
    auto service = made();
    service->recordLearned(1);
    service->recordLearned(2);
    // A scripted answer is used up by one call. The first flush takes the failure and the second
    // finds none left and succeeds.
    repository->answers["userDailyLearn/addLearnWord"] = {Answer::fail};
    EXPECT_FALSE(movra::test::await(service->flush()));
    service->recordLearned(3);
    EXPECT_TRUE(movra::test::await(service->flush()));
    ASSERT_EQ(repository->calls.size(), 2u);
    EXPECT_EQ(repository->calls[0].ids, (std::vector<qint64>{1, 2}));
    // The failed 1 and 2 stay ahead of the later 3, so the retry is one call with {1, 2, 3} and
    // not two calls.
    EXPECT_EQ(repository->calls[1].ids, (std::vector<qint64>{1, 2, 3}));
}

TEST_F(LearningProgressServiceTest, IdsRecordedDuringASendGoInTheNextPassOfTheSameFlush)
{
    auto service = made();
    service->recordLearned(1);
    repository->answers["userDailyLearn/addLearnWord"] = {Answer::hold};
    // The flush is captured and not awaited, because it cannot finish before the held request is
    // released. One held request shows that id 1 is already on the wire.
    auto flushed = movra::test::capture(service->flush());
    ASSERT_EQ(repository->held.size(), 1u);
    // While 1 is in flight, 2 is new and the second 1 is a repeat. The next pass therefore sends
    // {2} alone, and the flush ends only after that pass.
    service->recordLearned(2);
    service->recordLearned(1);
    // A second flush meanwhile joins the send in flight.
    auto joined = movra::test::capture(service->flush());
    EXPECT_EQ(repository->calls.size(), 1u);
    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return flushed->done && joined->done; }));
    // The fallback is the opposite of the expected result, so a flush that finished without a
    // value fails the check too.
    EXPECT_TRUE(flushed->value.value_or(false));
    EXPECT_TRUE(joined->value.value_or(false));
    ASSERT_EQ(repository->calls.size(), 2u);
    EXPECT_EQ(repository->calls[0].ids, (std::vector<qint64>{1}));
    EXPECT_EQ(repository->calls[1].ids, (std::vector<qint64>{2}));
    EXPECT_TRUE(service->pending().empty());
}

TEST_F(LearningProgressServiceTest, AFlushThatJoinedAFailingSendSendsTheIdsAgain)
{
    auto service = made();
    service->recordWrong(4);
    // Only the first send is held. The retry made by the second flush finds no scripted answer and
    // succeeds.
    repository->answers["userWrongWord/addUserWrongWord"] = {Answer::hold};
    auto first = movra::test::capture(service->flush());
    ASSERT_EQ(repository->held.size(), 1u);
    // A page covered again while the first send is still on the wire.
    auto second = movra::test::capture(service->flush());
    // Passing false ends the held request as a failure. The first flush reports that failure,
    // while the second, which had only joined it, sends id 4 again and returns true.
    repository->release(false);
    ASSERT_TRUE(movra::test::runUntil([&] { return first->done && second->done; }));
    EXPECT_FALSE(first->value.value_or(true));
    EXPECT_TRUE(second->value.value_or(false));
    ASSERT_EQ(repository->calls.size(), 2u);
    EXPECT_EQ(repository->calls[1].ids, (std::vector<qint64>{4}));
    EXPECT_TRUE(service->pending().empty());

    // Its own send failing fails it, once: the ids stay for the next flush.
    service->recordWrong(5);
    // The held answer goes to the send of the third flush and the failure to the retry of the
    // fourth. With the two calls made before, that gives four. A fifth would mean that a flush
    // repeats its own failed send.
    repository->answers["userWrongWord/addUserWrongWord"] = {Answer::hold, Answer::fail};
    auto third = movra::test::capture(service->flush());
    auto fourth = movra::test::capture(service->flush());
    repository->release(false);
    ASSERT_TRUE(movra::test::runUntil([&] { return third->done && fourth->done; }));
    EXPECT_FALSE(fourth->value.value_or(true));
    EXPECT_EQ(repository->calls.size(), 4u);
    EXPECT_FALSE(service->pending().empty());
}

TEST_F(LearningProgressServiceTest, FlushReviewSendsOneScopeAndSendNowDoesNotWait)
{
    const ReviewScope day1{.bookId = 101, .studyDay = 1};
    const ReviewScope day2{.bookId = 101, .studyDay = 2};
    auto service = made();
    service->recordReview(5, day1);
    service->recordWrong(6, day1);
    service->recordReview(7, day2);
    service->recordLearned(8);
    // Only the two entries of day 1 go out, the review of 5 and then the wrong word 6. The review
    // of day 2 and the learned word belong to other keys and stay.
    EXPECT_TRUE(movra::test::await(service->flushReview(day1)));
    ASSERT_EQ(repository->calls.size(), 2u);
    EXPECT_EQ(repository->calls[0].path, "userDailyLearn/addReviewedWord");
    EXPECT_EQ(repository->calls[1].path, "userWrongWord/addUserWrongWord");
    // Pending counts entries by action and scope, here the review of day 2 and the learned word.
    EXPECT_EQ(service->pending().size(), 2u);

    repository->calls.clear();
    repository->answers["userDailyLearn/addReviewedWord"] = {Answer::hold};
    // The last argument asks for an immediate send. Id 7 was still waiting under the same key, so
    // it goes along and the request carries {7, 9}.
    service->recordReview(9, day2, std::nullopt, true);
    // Started at once, and the call returned while the request waits.
    ASSERT_EQ(repository->calls.size(), 1u);
    EXPECT_EQ(repository->calls[0].ids, (std::vector<qint64>{7, 9}));
    repository->release();
    // The test holds no task for this send, so it polls until the learned entry is the only one
    // left.
    ASSERT_TRUE(movra::test::runUntil([&] { return service->pending().size() == 1u; }));
    EXPECT_EQ(service->pending().front().first.action, ProgressAction::learned);
}

TEST_F(LearningProgressServiceTest, AnInstanceRefusesToSendUnderAnotherLogin)
{
    // A matching login is not enough: in the last row both sides are empty and the service still
    // refuses. The account must exist and equal the current login.
    const struct
    {
        const char *name;
        std::optional<QString> madeFor;
        std::optional<QString> loginNow;
    } cases[] = {
        {"switched to another account", kAccount, QStringLiteral("sd-2002")},
        {"logged out since", kAccount, std::nullopt},
        {"made while logged out", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        auto service = made(c.madeFor);
        login = c.loginNow;
        service->recordLearned(4);
        // A refused flush returns false without a call and leaves the id pending, so nothing is
        // lost by trying under the wrong login.
        EXPECT_FALSE(movra::test::await(service->flush()));
        EXPECT_TRUE(repository->calls.empty());
        ASSERT_EQ(service->pending().size(), 1u);
        // Back on the account it was made for, it sends what it kept.
        login = c.madeFor;
        // With the login set back, the first two rows send and return true. The last row goes back
        // to no account and is refused again.
        EXPECT_EQ(movra::test::await(service->flush()), c.madeFor.has_value());
    }
}

class LearningProgressProviderTest : public ::testing::Test
{
protected:
    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    // Declared after the repository because the override in its initializer uses that pointer.
    platform::Container container{{.overrides = {fake::settableAuth(),
                                                  wordBookRepositoryProvider.overrideWithValue(repository)}}};
    fake::SettableAuth &auth() { return fake::settableAuthOf(container); }
};

// Same account with a new token: the container builds another service, which takes over the queue
// of the old one.
TEST_F(LearningProgressProviderTest, ATokenChangeHandsThePendingIdsToTheNewService)
{
    auth().signIn(kAccount, QStringLiteral("token-old"));
    auto before = container.read(learningProgressServiceProvider);
    before->recordLearned(21);
    // A plan-learned word is queued under two actions, so 22 joins 21 in the learned entry and
    // also forms a plan entry of its own. Both entries must arrive at the new service.
    before->recordPlanLearned(22, 205, 2);

    auth().signIn(kAccount, QStringLiteral("token-new"));
    auto after = container.read(learningProgressServiceProvider);
    ASSERT_NE(before, after);
    // The ids are moved, not copied. If the old instance kept them, both services could send them.
    EXPECT_TRUE(before->pending().empty());
    EXPECT_TRUE(movra::test::await(after->flush()));
    EXPECT_EQ(repository->calls, (std::vector<RepositoryCall>{{"userDailyLearn/addLearnWord", {21, 22}},
                                                              {"userBookPlan/addBookPlanIdList", {22}, 205, 2}}));
}

// Id 41 is in flight when the token changes and 42 is still queued. 42 moves at once, while 41
// must wait for the outcome, since moving it early could post it twice. After a failure it is
// appended behind 42, which gives {42, 41}.
TEST_F(LearningProgressProviderTest, IdsOfASendInFlightAcrossATokenChangeComeOverOnlyWhenItFails)
{
    const struct
    {
        const char *name;
        bool sendSucceeds;
        std::vector<RepositoryCall> calls;
    } cases[] = {
        {"an accepted send is not posted again", true,
         {{"userDailyLearn/addLearnWord", {41}}, {"userDailyLearn/addLearnWord", {42}}}},
        {"a failed send's ids go with the successor's next flush", false,
         {{"userDailyLearn/addLearnWord", {41}}, {"userDailyLearn/addLearnWord", {42, 41}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        auth().signIn(kAccount, QStringLiteral("token-a"));
        auto before = container.read(learningProgressServiceProvider);
        before->recordLearned(41);
        repository->answers["userDailyLearn/addLearnWord"] = {Answer::hold};
        auto sending = movra::test::capture(before->flush());
        ASSERT_EQ(repository->held.size(), 1u);
        // Recorded after the flush began, so it is not part of the held request.
        before->recordLearned(42);

        auth().signIn(kAccount, QStringLiteral("token-b"));
        auto after = container.read(learningProgressServiceProvider);
        ASSERT_NE(before, after);
        // Only the id not yet on the wire comes over at once.
        ASSERT_EQ(after->pending().size(), 1u);
        EXPECT_EQ(after->pending()[0].second, (std::vector<qint64>{42}));

        repository->release(c.sendSucceeds);
        ASSERT_TRUE(movra::test::runUntil([&] { return sending->done; }));
        // The old queue is empty in both rows: an accepted id is finished, and a failed one has
        // gone to the successor.
        EXPECT_TRUE(before->pending().empty());
        EXPECT_TRUE(movra::test::await(after->flush()));
        EXPECT_EQ(repository->calls, c.calls);
        EXPECT_TRUE(after->pending().empty());
        // Logging out makes the next row start with a fresh sign-in and not with a token change
        // from the row before.
        auth().set(core::AuthState::loggedOut());
    }
}

// Ids belong to the account they were recorded under, so a different account gets none of them.
// The old instance still accepts 32 but refuses to send, and the flush of the new one succeeds
// with nothing to do.
TEST_F(LearningProgressProviderTest, AnAccountSwitchStartsEmptyAndTheOldInstanceSendsNothing)
{
    auth().signIn(kAccount);
    auto before = container.read(learningProgressServiceProvider);
    before->recordLearned(31);

    auth().signIn(QStringLiteral("sd-2002"));
    auto after = container.read(learningProgressServiceProvider);
    ASSERT_NE(before, after);
    EXPECT_TRUE(after->pending().empty());
    before->recordLearned(32);
    EXPECT_FALSE(movra::test::await(before->flush()));
    EXPECT_TRUE(movra::test::await(after->flush()));
    EXPECT_TRUE(repository->calls.empty());
}

} // namespace
} // namespace movra::features::wordbook
