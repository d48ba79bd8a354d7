/*
 * Exercises the container with mostly synchronous providers: when values are recomputed, who is
 * notified, when state is disposed, and how overrides and child containers resolve. The providers
 * are constants at namespace scope, while their state lives in the container each test creates.
 * They report their builds and disposals to the shared tally, which the fixture resets before each
 * test. Tests change inputs through a notifier or the tally, then compare values, build counts and
 * the event log.
 */
#include "platform/state/provider.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace movra::platform {
namespace {

// Build counters and logs shared by the providers below; reset per test.
struct Tally
{
    int parityBuilds = 0;
    int labelBuilds = 0;
    int sumBuilds = 0;
    int sourceBuilds = 0;
    int familyBuilds = 0;
    // What sourceProvider returns next. The container does not track the tally, so a change here
    // shows only after an invalidate or refresh.
    int nextSource = 1;
    bool failSource = false;
    QStringList events;
};
Tally tally;

class CounterNotifier : public Notifier<int>
{
public:
    int build(Ref &) override { return 0; }
    void set(int value) { setState(value); }
};

// Inherits set() and differs only in its start value, so it can stand in for CounterNotifier in an
// override and still be changed.
class FixedCounter : public CounterNotifier
{
public:
    int build(Ref &) override { return 42; }
};

const NotifierProvider<CounterNotifier> counterProvider{{.name = "counterProvider"}};

// Maps many counter values to two, so a counter change such as 1 to 3 rebuilds this provider
// without changing its result.
const Provider<int> parityProvider{[](Ref &ref) {
    ++tally.parityBuilds;
    return ref.watch(counterProvider) % 2;
}};

const Provider<QString> labelProvider{[](Ref &ref) {
    ++tally.labelBuilds;
    return QStringLiteral("parity %1").arg(ref.watch(parityProvider));
}};

// A diamond: both sides depend on the counter.
const Provider<int> doubleProvider{[](Ref &ref) { return ref.watch(counterProvider) * 2; }};
const Provider<int> tripleProvider{[](Ref &ref) { return ref.watch(counterProvider) * 3; }};
// Watches two providers that change together. Recomputing after only one of them had updated would
// show a sum that belongs to no counter value.
const Provider<int> sumProvider{[](Ref &ref) {
    ++tally.sumBuilds;
    return ref.watch(doubleProvider) + ref.watch(tripleProvider);
}};

const Provider<int> sourceProvider{[](Ref &) {
    ++tally.sourceBuilds;
    if (tally.failSource)
        throw std::runtime_error("source failed");
    return tally.nextSource;
}};
const Provider<int> sourcePlusOneProvider{[](Ref &ref) { return ref.watch(sourceProvider) + 1; }};

struct WordKey
{
    int book;
    int word;
    // Family arguments are looked up by equality and hash together, so the two must cover the same
    // fields.
    bool operator==(const WordKey &) const = default;
};

} // namespace
} // namespace movra::platform

// The specialization has to stand outside the unnamed namespace and before wordFamily uses the
// key, which is why the namespaces are closed and reopened around it.
template<>
struct std::hash<movra::platform::WordKey>
{
    std::size_t operator()(const movra::platform::WordKey &key) const noexcept
    {
        // The multiplier makes field order matter: {1, 2} gives 7921 and {2, 1} gives 15839. Keys
        // that share a hash are still told apart by operator==.
        return std::hash<int>()(key.book * 7919 + key.word);
    }
};

namespace movra::platform {
namespace {

const ProviderFamily<QString, int> unitTitleFamily{[](Ref &, const int &unit) {
    ++tally.familyBuilds;
    return QStringLiteral("Unit %1").arg(unit);
}};

const ProviderFamily<QString, WordKey> wordFamily{[](Ref &ref, const WordKey &key) {
    ++tally.familyBuilds;
    return QStringLiteral("%1/%2/%3").arg(key.book).arg(key.word).arg(ref.watch(counterProvider));
}, {.autoDispose = true}};

// Records its lifecycle in tally.events.
Provider<int> makeTracked(const char *name, ProviderOptions options, std::function<int(Ref &)> body = {})
{
    // The lambdas keep name as a bare pointer, so it must outlive every build and disposal; the
    // callers pass string literals.
    return Provider<int>(
        [name, body](Ref &ref) {
            // Logged before body runs, so a provider's own build entry precedes those of the
            // providers it watches.
            tally.events << QStringLiteral("build %1").arg(name);
            // Two callbacks per build let the log show the order in which they run, not only that
            // they run.
            ref.onDispose([name] { tally.events << QStringLiteral("dispose %1 a").arg(name); });
            ref.onDispose([name] { tally.events << QStringLiteral("dispose %1 b").arg(name); });
            return body ? body(ref) : 0;
        },
        options);
}

const Provider<int> trackedLeaf = makeTracked("leaf", {.autoDispose = true});
const Provider<int> trackedBranch =
    makeTracked("branch", {.autoDispose = true}, [](Ref &ref) { return ref.watch(trackedLeaf) + 1; });
const Provider<int> keptAlive = makeTracked("kept", {.autoDispose = true}, [](Ref &ref) {
    // Counteracts autoDispose from within the build, so the state remains after its last listener
    // has left.
    ref.keepAlive();
    return 0;
});
const Provider<int> plainBase = makeTracked("base", {});
const Provider<int> plainChild = makeTracked("child", {}, [](Ref &ref) { return ref.watch(plainBase); });

// Listens to the counter from inside its build.
const Provider<int> counterLoggerProvider{[](Ref &ref) {
    ref.listen(counterProvider, [](const int &previous, const int &next) {
        tally.events << QStringLiteral("counter %1 -> %2").arg(previous).arg(next);
    });
    return 0;
}};

// Two providers that depend on each other.
extern const Provider<int> cycleB;
// The extern declaration lets this lambda name cycleB before its definition. Neither body runs
// until a read, so the cycle shows up in the container and not while the constants are
// initialized.
const Provider<int> cycleA{[](Ref &ref) { return ref.watch(cycleB); }};
const Provider<int> cycleB{[](Ref &ref) { return ref.watch(cycleA); }};

class ContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { tally = Tally(); }
};

TEST_F(ContainerTest, WatchChainRecomputesOnlyWhenAValueReallyChanges)
{
    Container container;
    QStringList labels;
    auto subscription = container.listen(labelProvider, [&](const QString &next) { labels << next; });
    EXPECT_EQ(subscription.read(), "parity 0");

    auto &counter = container.read(counterProvider.notifier());
    counter.set(1);
    EXPECT_EQ(labels, QStringList{"parity 1"});

    // 1 -> 3 changes the counter but not the parity: the label is left alone.
    counter.set(3);
    // Parity is built for the counter values 0, 1 and 3. The last two both give 1, so the label is
    // built only for the first two.
    EXPECT_EQ(tally.parityBuilds, 3);
    EXPECT_EQ(tally.labelBuilds, 2);
    EXPECT_EQ(labels, QStringList{"parity 1"});
}

TEST_F(ContainerTest, DiamondDependentSeesNoHalfUpdatedState)
{
    Container container;
    std::vector<int> sums;
    auto subscription = container.listen(sumProvider, [&](const int &next) { sums.push_back(next); });

    container.read(counterProvider.notifier()).set(1);
    container.read(counterProvider.notifier()).set(2);
    // Counter 1 gives 2 + 3 = 5 and counter 2 gives 4 + 6 = 10. An update in halves would add a
    // sum such as 2 + 0 = 2 and raise the build count above the initial build plus two.
    EXPECT_EQ(sums, (std::vector<int>{5, 10}));
    EXPECT_EQ(tally.sumBuilds, 3);
}

TEST_F(ContainerTest, FamilyHasOneProviderAndOneStatePerArgument)
{
    // Equal arguments must yield the very same provider object, not just an equal one.
    EXPECT_EQ(&unitTitleFamily(1), &unitTitleFamily(1));
    EXPECT_NE(&unitTitleFamily(1), &unitTitleFamily(2));
    EXPECT_EQ(&wordFamily({1, 2}), &wordFamily({1, 2}));
    EXPECT_NE(&wordFamily({1, 2}), &wordFamily({2, 1}));

    Container container;
    EXPECT_EQ(container.read(unitTitleFamily(1)), "Unit 1");
    EXPECT_EQ(container.read(unitTitleFamily(2)), "Unit 2");
    EXPECT_EQ(container.read(unitTitleFamily(1)), "Unit 1");
    EXPECT_EQ(tally.familyBuilds, 2);

    // Invalidates the members of the family but builds nothing by itself. Only unit 2 is read
    // afterwards, so the count rises from 2 to 3, not to 4.
    container.invalidate(unitTitleFamily);
    EXPECT_EQ(container.read(unitTitleFamily(2)), "Unit 2");
    EXPECT_EQ(tally.familyBuilds, 3);

    // Hashed keys, autoDispose per member.
    auto first = container.listen(wordFamily({1, 2}), [](const QString &) {});
    auto second = container.listen(wordFamily({3, 4}), [](const QString &) {});
    EXPECT_EQ(first.read(), "1/2/0");
    EXPECT_EQ(second.read(), "3/4/0");
    second.close();
    EXPECT_TRUE(container.exists(wordFamily({1, 2})));
    EXPECT_FALSE(container.exists(wordFamily({3, 4})));
}

TEST_F(ContainerTest, ListenersHearPreviousAndNextUntilTheyLeave)
{
    Container container;
    std::vector<std::pair<int, int>> changes;
    auto subscription = container.listen(counterProvider, [&](const int &previous, const int &next) {
        changes.emplace_back(previous, next);
    });
    auto &counter = container.read(counterProvider.notifier());
    counter.set(1);
    counter.set(1); // equal: no change
    counter.set(2);
    subscription.close();
    // The counter still changes to 3, but the closed listener misses it. This is also why the
    // logger below reports a step from 3 to 4.
    counter.set(3);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));

    // A listen made inside a build ends with that build: a rebuild does not
    // leave a second listener behind.
    auto logger = container.listen(counterLoggerProvider, [](const int &) {});
    container.invalidate(counterLoggerProvider);
    counter.set(4);
    // Two entries here would mean that the listener from the build before the invalidation was
    // still attached.
    EXPECT_EQ(tally.events, QStringList{"counter 3 -> 4"});
}

TEST_F(ContainerTest, InvalidateWaitsForAReadUnlessListenedRefreshRecomputesNow)
{
    Container container;
    EXPECT_EQ(container.read(sourceProvider), 1);
    container.invalidate(sourceProvider);
    // Nobody listens, so invalidation only marks the state; the rebuild happens at the read below
    // and picks up the new source number.
    EXPECT_EQ(tally.sourceBuilds, 1);
    tally.nextSource = 2;
    EXPECT_EQ(container.read(sourceProvider), 2);
    EXPECT_EQ(tally.sourceBuilds, 2);

    tally.nextSource = 3;
    EXPECT_EQ(container.refresh(sourceProvider), 3);
    EXPECT_EQ(tally.sourceBuilds, 3);

    std::vector<int> seen;
    auto subscription = container.listen(sourcePlusOneProvider, [&](const int &next) { seen.push_back(next); });
    tally.nextSource = 9;
    // The listener on the dependent is enough to make the source rebuild now: the fourth build
    // returns 9, and 9 + 1 = 10 is reported without a read.
    container.invalidate(sourceProvider);
    EXPECT_EQ(tally.sourceBuilds, 4);
    EXPECT_EQ(seen, std::vector<int>{10});

    // Invalidating what was never used builds nothing.
    container.invalidate(parityProvider);
    EXPECT_FALSE(container.exists(parityProvider));
}

TEST_F(ContainerTest, AutoDisposeFollowsTheLastListener)
{
    Container container;
    {
        auto first = container.listen(trackedBranch, [](const int &) {});
        auto second = container.listen(trackedBranch, [](const int &) {});
        first.close();
        EXPECT_TRUE(container.exists(trackedBranch));
        // The branch watches the leaf, which stays while it is watched.
        EXPECT_TRUE(container.exists(trackedLeaf));
    }
    EXPECT_FALSE(container.exists(trackedBranch));
    EXPECT_FALSE(container.exists(trackedLeaf));
    // The branch logs its build first because it starts before it watches the leaf. On disposal
    // the branch also goes first, as the leaf is released only when its watcher is gone.
    EXPECT_EQ(tally.events, (QStringList{"build branch", "build leaf", "dispose branch a", "dispose branch b",
                                         "dispose leaf a", "dispose leaf b"}));

    // Listening again starts from scratch.
    tally.events.clear();
    auto again = container.listen(trackedLeaf, [](const int &) {});
    EXPECT_EQ(tally.events, QStringList{"build leaf"});

    // keepAlive() holds the state after the last listener.
    container.listen(keptAlive, [](const int &) {}).close();
    // The listener was closed right after it was added, so only the keepAlive() call in the build
    // explains why the state is still there.
    EXPECT_TRUE(container.exists(keptAlive));

    // A plain read of an unlistened autoDispose provider lasts until the
    // event loop turns.
    container.read(trackedBranch);
    EXPECT_TRUE(container.exists(trackedBranch));
    // Runs the event loop until the provider is gone, since disposal after a plain read is
    // deferred rather than immediate.
    test::runUntil([&] { return !container.exists(trackedBranch); }, 1000);
    EXPECT_FALSE(container.exists(trackedBranch));
}

TEST_F(ContainerTest, OnDisposeRunsInOrderBeforeRebuildsAndDependentsGoFirst)
{
    {
        Container container;
        EXPECT_EQ(container.read(plainChild), 0);
        container.invalidate(plainBase);
        // This read makes the base run its old callbacks and then build again. The child is not
        // read, so it has no new build in the log.
        container.read(plainBase);
        EXPECT_EQ(tally.events, (QStringList{"build child", "build base", "dispose base a", "dispose base b",
                                             "build base"}));
        // Cleared so that the check after the block sees only what destroying the container adds:
        // dependents first, then what they watch.
        tally.events.clear();
    }
    EXPECT_EQ(tally.events, (QStringList{"dispose child a", "dispose child b", "dispose base a", "dispose base b"}));
}

TEST_F(ContainerTest, OverridesReplaceValuesBuildersFamiliesAndNotifiers)
{
    // Covers each kind of override in one container. They also combine: the replaced parity
    // builder watches the replaced counter, giving 42 + 100 = 142. For unit 7 the override of the
    // single member wins over that of its family.
    Container container({.overrides = {
                             labelProvider.overrideWithValue("fixed"),
                             parityProvider.overrideWith([](Ref &ref) { return ref.watch(counterProvider) + 100; }),
                             unitTitleFamily.overrideWith([](Ref &, const int &unit) { return QString::number(-unit); }),
                             unitTitleFamily(7).overrideWithValue("seven"),
                             counterProvider.overrideWith([] { return std::make_unique<FixedCounter>(); }),
                         }});
    EXPECT_EQ(container.read(labelProvider), "fixed");
    EXPECT_EQ(container.read(parityProvider), 142);
    EXPECT_EQ(container.read(unitTitleFamily(3)), "-3");
    EXPECT_EQ(container.read(unitTitleFamily(7)), "seven");
    // The replacement notifier is still reached through the original provider and still notifies
    // dependents, so parity becomes 1 + 100 = 101.
    container.read(counterProvider.notifier()).set(1);
    EXPECT_EQ(container.read(parityProvider), 101);
    // A fixed value takes the place of the builder altogether, so labelProvider's own function
    // never ran.
    EXPECT_EQ(tally.labelBuilds, 0);

    // Another container is untouched.
    Container plain;
    EXPECT_EQ(plain.read(parityProvider), 0);
    EXPECT_EQ(plain.read(unitTitleFamily(7)), "Unit 7");
}

TEST_F(ContainerTest, ChildContainerSharesWhatItDoesNotOverride)
{
    Container root;
    {
        // The child refers to root by pointer, so root has to outlive it; the inner block makes
        // the child go first.
        Container child({.overrides = {labelProvider.overrideWithValue("child")}, .parent = &root});
        root.read(counterProvider.notifier()).set(1);
        EXPECT_EQ(child.read(parityProvider), 1);
        EXPECT_EQ(child.read(labelProvider), "child");
        EXPECT_EQ(root.read(labelProvider), "parity 1");
        // The counter is not overridden, so a write through the child changes the one state in
        // root. The label differs between the two because the child overrides it.
        child.read(counterProvider.notifier()).set(2);
        EXPECT_EQ(root.read(counterProvider), 2);
    }
    // Destroying the child must leave state that it shared with root in place.
    EXPECT_TRUE(root.exists(parityProvider));
}

TEST_F(ContainerTest, FailuresReachReadersAndDependentsRecover)
{
    Container container;
    tally.failSource = true;
    auto subscription = container.listen(sourcePlusOneProvider, [](const int &) {});
    // Listening to a failing provider does not throw; the error comes out on each read, for the
    // dependent as well as for the source itself.
    EXPECT_THROW(subscription.read(), std::runtime_error);
    EXPECT_THROW(container.read(sourceProvider), std::runtime_error);

    tally.failSource = false;
    tally.nextSource = 4;
    container.invalidate(sourceProvider);
    // Invalidating the source alone is enough for the dependent to recover, with 4 + 1 = 5.
    EXPECT_EQ(subscription.read(), 5);

    // Reading either side of a cycle must end in an exception rather than in endless recursion.
    EXPECT_THROW(container.read(cycleA), std::logic_error);
}

} // namespace
} // namespace movra::platform
