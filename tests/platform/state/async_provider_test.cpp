/*
 * Drives future providers and an async notifier by hand through loading, data, error, reload,
 * retry and disposal. Builds that should stay pending put a Deferred into the shared script and
 * suspend on it; the test then resolves or fails those entries by index, in whatever order it
 * wants to examine. The fixture replaces the script around each test and installs a fake clock, so
 * retry delays pass through clock.advance instead of real waiting. Build counters in the script
 * show whether a step really ran a provider again or merely reused its state.
 */
#include "platform/state/provider.h"

#include "platform/async/cancel_token.h"
#include "platform/async/clock.h"
#include "platform/async/request_gate.h"
#include "platform/json/json_type_error.h"
#include "tests/platform/state/deferred.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace movra::platform {
namespace {

using test::Deferred;

struct Script
{
    // scaledProvider appends here too, so an index counts the builds of both providers in the
    // order they started.
    std::vector<Deferred<int>> waits; // one per build of scriptedProvider
    int offlineBuilds = 0;
    int brokenBuilds = 0;
    int plusOneBuilds = 0;
    // offlineProvider lowers this on each build. With 1, the first build throws and the second
    // returns 7; after that the number is negative and builds keep succeeding.
    int failuresLeft = 0;
    int countedBuilds = 0;
    // A copy of the Ref that outlives its build, so a test can question it after a rebuild or
    // disposal.
    Ref capturedRef;
};
Script script;

class FactorNotifier : public Notifier<int>
{
public:
    // Starting at 0 makes the first scaledProvider result 0 whatever answer it gets, which tells
    // it apart from the result after set(2).
    int build(Ref &) override { return 0; }
    void set(int value) { setState(value); }
};
const NotifierProvider<FactorNotifier> factorProvider;

// Waits for the test to hand it a value.
const FutureProvider<int> scriptedProvider{[](Ref &) -> QCoro::Task<int> {
    Deferred<int> answer;
    // Stored before the wait, so the test finds it as soon as the build has suspended. The test
    // resolves this copy while the coroutine awaits the local one, so both must stand for the same
    // answer.
    script.waits.push_back(answer);
    co_return co_await answer.wait();
}, {.autoDispose = true, .name = "scriptedProvider"}};

// Depends on the factor and waits for the test.
const FutureProvider<int> scaledProvider{[](Ref &ref) -> QCoro::Task<int> {
    // Watched before the first suspension: the result uses the factor from the start of this
    // build, and a later factor change starts a new build with a new Deferred.
    const int factor = ref.watch(factorProvider);
    Deferred<int> answer;
    script.waits.push_back(answer);
    co_return factor * (co_await answer.wait());
}};

const FutureProvider<int> plusOneProvider{[](Ref &ref) -> QCoro::Task<int> {
    ++script.plusOneBuilds;
    co_return co_await ref.watchFuture(scriptedProvider) + 1;
}};

const FutureProvider<int> offlineProvider{[](Ref &) -> QCoro::Task<int> {
    ++script.offlineBuilds;
    if (script.failuresLeft-- > 0)
        throw std::runtime_error("offline");
    co_return 7;
}, {.autoDispose = true}};

const FutureProvider<int> brokenProvider{[](Ref &) -> QCoro::Task<int> {
    ++script.brokenBuilds;
    throw std::invalid_argument("broken invariant");
    // Never reached, but the co_return makes the lambda a coroutine, so the exception ends up in
    // the task instead of leaving the call directly.
    co_return 0;
}};

const FutureProvider<int> malformedProvider{[](Ref &) -> QCoro::Task<int> {
    // Shares its counter with brokenProvider, which lets one test loop check both after resetting
    // it.
    ++script.brokenBuilds;
    throw JsonTypeError("expected a string, got number", "data.name");
    co_return 0;
}};

const FutureProvider<int> sourceDownProvider{[](Ref &) -> QCoro::Task<int> {
    throw std::runtime_error("source down");
    co_return 0;
}};
// Two ways to inherit a failure: value() rethrows the error of a source that has no value, and in
// the next provider co_await rethrows it from the future.
const FutureProvider<int> inheritsByValueProvider{
    [](Ref &ref) -> QCoro::Task<int> { co_return ref.watch(sourceDownProvider).value() + 1; }};
const FutureProvider<int> inheritsByFutureProvider{
    [](Ref &ref) -> QCoro::Task<int> { co_return co_await ref.watchFuture(sourceDownProvider) + 1; }};

const Provider<int> refCapturingProvider{[](Ref &ref) {
    // Each build overwrites this, so a test that wants the Ref of an earlier build has to copy it
    // before invalidating.
    script.capturedRef = ref;
    return 0;
}, {.autoDispose = true}};

class ProfileController : public AsyncNotifier<QString>
{
public:
    QCoro::Task<QString> build() override { co_return QStringLiteral("guest"); }

    QCoro::Task<void> rename(Deferred<QString> answer)
    {
        // Held in the coroutine frame during the wait: the provider may be disposed before the
        // answer comes, and the code after the wait still reads gate_.
        auto self = retain();
        // The token is taken before suspending, so anything that invalidates the gate in the
        // meantime makes it stale.
        const int token = gate_.begin();
        QString name = co_await answer.wait();
        // Must come after the wait and before setState. It drops the name if the notifier was
        // rebuilt, superseded or disposed while the answer was outstanding.
        if (!isActive(gate_, token))
            co_return;
        setState(AsyncValue<QString>::data(name));
    }

    // Makes a pending rename stale through the gate alone, leaving the notifier's build current.
    void supersede() { gate_.invalidate(); }

private:
    RequestGate gate_;
};
const AsyncNotifierProvider<ProfileController> profileProvider{{.autoDispose = true}};

// Its number of builds.
const FutureProvider<int> countedProvider{[](Ref &) -> QCoro::Task<int> { co_return ++script.countedBuilds; }};

// Asks the counted provider again while it builds, then waits for it.
const FutureProvider<int> recountingProvider{[](Ref &ref) -> QCoro::Task<int> {
    // Forces a new count in the middle of this build, so whoever already watches countedProvider
    // is told of a change while this provider is still unfinished.
    ref.invalidate(countedProvider);
    co_return co_await ref.watchFuture(countedProvider);
}};

// Waits for both: told of the counted provider's new build while the
// recounting one is still building.
const FutureProvider<int> bothCountsProvider{[](Ref &ref) -> QCoro::Task<int> {
    const int counted = co_await ref.watchFuture(countedProvider);
    const int recounted = co_await ref.watchFuture(recountingProvider);
    co_return counted + recounted;
}};

// Writes the state and then the kept value, so a reload over 10 reads "loading 10" and a failure
// after it "error 10". Loading is tested first because a reloading value may carry data or an
// error as well.
QString describe(const AsyncValue<int> &value)
{
    QString text = value.isLoading() ? "loading" : value.hasError() ? "error" : "data";
    if (value.hasValue())
        text += QStringLiteral(" %1").arg(value.value());
    return text;
}

class AsyncProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { script = Script(); }
    // Also resetting afterwards lets go of the Deferreds and the captured Ref instead of leaving
    // them in the global until the next test.
    void TearDown() override { script = Script(); }

    // Declared before scopedClock, which is built from it and, as the later member, destroyed
    // first.
    FakeClock clock;
    ScopedClock scopedClock{clock};
};

// The factor starts at 0, so the first answer gives 0 * 5 = 0. Setting it to 2 reloads over that 0
// and the second answer gives 10, which then survives both the refresh and its failure. The
// initial loading state is not in the log, as the listener hears changes only.
TEST_F(AsyncProviderTest, FutureProviderGoesFromLoadingToDataAndKeepsItWhileReloading)
{
    Container container;
    QStringList seen;
    auto subscription = container.listen(scaledProvider, [&](const AsyncValue<int> &next) { seen << describe(next); });
    EXPECT_EQ(describe(subscription.read()), "loading");

    script.waits.at(0).resolve(5);
    container.read(factorProvider.notifier()).set(2);
    // A changed dependency counts as reloading, while invalidating the provider itself, further
    // down, counts as refreshing.
    EXPECT_TRUE(subscription.read().isReloading());
    script.waits.at(1).resolve(5);

    container.invalidate(scaledProvider);
    EXPECT_TRUE(subscription.read().isRefreshing());
    script.waits.at(2).fail(std::make_exception_ptr(std::runtime_error("超时")));

    EXPECT_EQ(seen, (QStringList{"data 0", "loading 0", "data 10", "loading 10", "error 10"}));
    EXPECT_EQ(subscription.read().errorMessage(), "超时");
    EXPECT_EQ(subscription.read().value(), 10);
}

TEST_F(AsyncProviderTest, StaleResultIsDropped)
{
    Container container;
    int changes = 0;
    auto subscription = container.listen(scriptedProvider, [&](const AsyncValue<int> &) { ++changes; });
    container.invalidate(scriptedProvider);
    ASSERT_EQ(script.waits.size(), 2u);

    script.waits[1].resolve(2);
    const int changesAfterCurrent = changes;
    // The first build answers last. Its 1 must neither replace the 2 of the current build nor
    // notify the listener.
    script.waits[0].resolve(1);
    EXPECT_EQ(subscription.read().value(), 2);
    EXPECT_EQ(changes, changesAfterCurrent);

    // Disposed while waiting: the late result goes nowhere.
    container.invalidate(scriptedProvider);
    // Closing the only listener disposes the provider with its third build still waiting;
    // resolving that build must not bring the state back.
    subscription.close();
    EXPECT_FALSE(container.exists(scriptedProvider));
    script.waits[2].resolve(3);
    EXPECT_FALSE(container.exists(scriptedProvider));
}

TEST_F(AsyncProviderTest, WatchFutureAwaitsTheResultAndRestartsWithTheSource)
{
    Container container;
    auto subscription = container.listen(plusOneProvider, [](const AsyncValue<int> &) {});
    script.waits.at(0).resolve(4);
    EXPECT_EQ(subscription.read().value(), 5);
    EXPECT_EQ(script.plusOneBuilds, 1); // the awaited result did not rebuild it

    // Unlike the arrival of a result, a new build of the source restarts the dependent at once,
    // before the second answer exists. The old 5 stays until 6 + 1 = 7 arrives.
    container.invalidate(scriptedProvider);
    EXPECT_EQ(script.plusOneBuilds, 2);
    EXPECT_TRUE(subscription.read().isReloading());
    script.waits.at(1).resolve(6);
    EXPECT_EQ(subscription.read().value(), 7);
}

TEST_F(AsyncProviderTest, ADependentToldOfAChangeDuringABuildIsRebuiltOnceThatBuildHasEnded)
{
    Container container;
    auto subscription = container.listen(bothCountsProvider, [](const AsyncValue<int> &) {});
    ASSERT_TRUE(subscription.read().hasValue());
    container.invalidate(recountingProvider);
    // Rebuilt inside the recounting build, it would take that provider for a cycle.
    ASSERT_FALSE(subscription.read().hasError()) << subscription.read().errorMessage().toStdString();
    ASSERT_TRUE(subscription.read().hasValue());
    // Both terms must come from the latest count. If countedProvider has run 3 times, the sum has
    // to be 3 + 3 = 6; a dependent that missed the rebuild would still add an older number.
    EXPECT_EQ(subscription.read().value(), 2 * script.countedBuilds);
}

TEST_F(AsyncProviderTest, ReadFutureHoldsTheProviderUntilItSettles)
{
    Container container;
    // No listener exists here, so the pending future alone keeps this autoDispose provider alive,
    // and the state goes once it settles.
    auto outcome = test::capture(container.readFuture(scriptedProvider));
    EXPECT_TRUE(container.exists(scriptedProvider));
    script.waits.at(0).resolve(8);
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, 8);
    EXPECT_FALSE(container.exists(scriptedProvider));

    std::shared_ptr<test::Outcome<int>> orphan;
    {
        Container shortLived;
        // The container is destroyed while this future is pending. The waiter must then be
        // finished with CancelledError rather than left hanging.
        orphan = test::capture(shortLived.readFuture(scriptedProvider));
    }
    ASSERT_TRUE(orphan->done);
    EXPECT_THROW(std::rethrow_exception(orphan->error), CancelledError);
    script.waits.at(1).resolve(0); // lets the orphaned computation end
}

TEST_F(AsyncProviderTest, FailureIsRetriedAfter200_400_800MsThenStands)
{
    Container container({.retry = RetryPolicy::exponential(3)});
    script.failuresLeft = 100;
    auto subscription = container.listen(offlineProvider, [](const AsyncValue<int> &) {});
    EXPECT_EQ(script.offlineBuilds, 1);
    EXPECT_TRUE(subscription.read().hasError());

    // Each pair stops 1 ms short of a delay and then completes it: 199 ms leaves one build, 1 ms
    // more reaches 200 and makes the second. After 400 and 800 ms the limit of three retries is
    // used up, so another minute adds nothing.
    const struct
    {
        int advanceMs;
        int builds;
    } steps[] = {{199, 1}, {1, 2}, {399, 2}, {1, 3}, {799, 3}, {1, 4}, {60000, 4}};
    for (const auto &step : steps) {
        clock.advance(Millis(step.advanceMs));
        EXPECT_EQ(script.offlineBuilds, step.builds) << "after " << step.advanceMs << " ms more";
    }
    EXPECT_EQ(subscription.read().errorMessage(), "offline");
    EXPECT_FALSE(subscription.read().isLoading());
}

TEST_F(AsyncProviderTest, RetrySucceedsAndIsCancelledByInvalidateOrDispose)
{
    Container container({.retry = RetryPolicy::exponential(3)});
    script.failuresLeft = 1;
    auto subscription = container.listen(offlineProvider, [](const AsyncValue<int> &) {});
    clock.advance(Millis(200));
    EXPECT_EQ(subscription.read().value(), 7);

    // An invalidation while a retry waits replaces it: one build now, the
    // retry count starts over.
    script.failuresLeft = 100;
    container.invalidate(offlineProvider);
    EXPECT_EQ(script.offlineBuilds, 3);
    container.invalidate(offlineProvider);
    EXPECT_EQ(script.offlineBuilds, 4);
    // The fifth build after only 200 ms shows that the count restarted, since a continued count
    // would wait 400 ms. A timer left over from the third build would have caused a sixth.
    clock.advance(Millis(200));
    EXPECT_EQ(script.offlineBuilds, 5);

    // The fifth build failed too, so a retry is waiting at this point. Disposal has to cancel it,
    // hence no further build and no pending timer.
    subscription.close();
    EXPECT_FALSE(container.exists(offlineProvider));
    clock.advance(Millis(60000));
    EXPECT_EQ(script.offlineBuilds, 5);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(AsyncProviderTest, ProgrammingErrorsAndMalformedDataAreNotRetried)
{
    for (const auto *failing : {&brokenProvider, &malformedProvider}) {
        script.brokenBuilds = 0;
        Container container({.retry = RetryPolicy::exponential(3)});
        auto subscription = container.listen(*failing, [](const AsyncValue<int> &) {});
        // Far beyond the 200 + 400 + 800 = 1400 ms that all three retries would need.
        clock.advance(Millis(60000));
        EXPECT_EQ(script.brokenBuilds, 1);
        EXPECT_TRUE(subscription.read().hasError());
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

TEST_F(AsyncProviderTest, InheritedErrorsAreNotRetried)
{
    for (const auto *dependent : {&inheritsByValueProvider, &inheritsByFutureProvider}) {
        QStringList asked;
        Container container({.retry = RetryPolicy([&](int, const std::exception_ptr &error) -> std::optional<Millis> {
                                 // Wrapping the exception in an AsyncValue is just a way to get
                                 // its message. Source and dependent fail with the same text, so
                                 // the single entry in the list is what shows that the dependent's
                                 // failure was not put to the policy.
                                 asked << AsyncValue<int>::error(error).errorMessage();
                                 return std::nullopt;
                             })});
        auto subscription = container.listen(*dependent, [](const AsyncValue<int> &) {});
        EXPECT_EQ(subscription.read().errorMessage(), "source down");
        // Only the provider that failed by itself was considered.
        EXPECT_EQ(asked, QStringList{"source down"});
    }
}

TEST_F(AsyncProviderTest, IsActiveNeedsTheCurrentBuildAndGeneration)
{
    Container container;
    RequestGate gate;
    auto subscription = container.listen(refCapturingProvider, [](const int &) {});
    // Copied because the rebuild below overwrites script.capturedRef.
    const Ref first = script.capturedRef;

    const int token = gate.begin();
    EXPECT_TRUE(isActive(first, gate, token));
    gate.invalidate();
    EXPECT_FALSE(isActive(first, gate, token));
    const int next = gate.begin();
    EXPECT_TRUE(isActive(first, gate, next));

    container.invalidate(refCapturingProvider);
    // After a rebuild the provider still exists, so the old Ref stays mounted, but it no longer
    // belongs to the current build and reading through it throws.
    EXPECT_TRUE(first.mounted());
    EXPECT_FALSE(first.isCurrent());
    EXPECT_FALSE(isActive(first, gate, next));
    EXPECT_THROW(first.read(factorProvider), std::logic_error);
    EXPECT_TRUE(isActive(script.capturedRef, gate, next));

    subscription.close();
    // The gate token is still the latest one here; the disposed provider alone makes isActive
    // false.
    EXPECT_FALSE(script.capturedRef.mounted());
    EXPECT_FALSE(isActive(script.capturedRef, gate, next));
}

TEST_F(AsyncProviderTest, NotifierMethodResultCountsOnlyWhileActive)
{
    enum class Meanwhile { Nothing, Rebuilt, Superseded, Disposed };
    const struct
    {
        Meanwhile meanwhile;
        const char *expected; // the name afterwards, or nullptr when disposed
    } cases[] = {
        {Meanwhile::Nothing, "小明"},
        {Meanwhile::Rebuilt, "guest"},
        {Meanwhile::Superseded, "guest"},
        {Meanwhile::Disposed, nullptr},
    };
    for (const auto &c : cases) {
        Container container;
        // Kept behind a pointer so that the Disposed case can end the subscription in the middle
        // of the test.
        auto subscription = std::make_unique<Subscription<AsyncValue<QString>>>(
            container.listen(profileProvider, [](const AsyncValue<QString> &) {}));
        ASSERT_EQ(subscription->read().value(), "guest");

        Deferred<QString> answer;
        auto &controller = container.read(profileProvider.notifier());
        // Runs rename up to its wait, with the token already taken, so the event chosen below
        // falls between the start and the answer.
        auto done = test::capture(controller.rename(answer));
        switch (c.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::Rebuilt: container.invalidate(profileProvider); break;
        case Meanwhile::Superseded: controller.supersede(); break;
        case Meanwhile::Disposed: subscription.reset(); break;
        }
        answer.resolve(QStringLiteral("小明"));
        // The coroutine must finish in each case, even when its result is discarded.
        EXPECT_TRUE(done->done);
        if (c.expected)
            EXPECT_EQ(subscription->read().value(), QString::fromUtf8(c.expected));
        else
            EXPECT_FALSE(container.exists(profileProvider));
    }
}

} // namespace
} // namespace movra::platform
