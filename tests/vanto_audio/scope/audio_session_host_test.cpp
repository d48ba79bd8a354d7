/*
 * Checks how a page's session host finds the nearest scope host and runtime through the item tree,
 * makes sessions on demand and releases them on dispose. The fixture nests a page item in a route
 * host in a root host that carries a noting runtime, so the order of makes and releases can be
 * compared. Other tests stop the page's audio through the route's scope, tell internal stops from
 * outside ones, and check which scopes a scope host disposes.
 */
#include "vanto_audio/src/scope/audio_session_host.h"

#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include "tests/support/await_task.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/scope/scope_test_runtime.h"

#include "platform/async/clock.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using test::see;
using test::Seen;

// An engine that notes every session made and released.
class NotingRuntime : public AudioRuntime
{
public:
    explicit NotingRuntime(Options options) : AudioRuntime(std::move(options)) {}

    AudioSession::Ptr session(const void *owner, AudioPlaybackScope::Ptr scope = nullptr) override
    {
        // Noted before the base class acts, so the list holds the order of the requests. Comparing
        // it with the released list proves the release order.
        made.push_back(owner);
        return AudioRuntime::session(owner, std::move(scope));
    }
    void disposeSession(const void *owner) override
    {
        released.push_back(owner);
        AudioRuntime::disposeSession(owner);
    }

    std::vector<const void *> made;
    std::vector<const void *> released;
};

// A page item under a root host with the test's runtime and a route host.
class AudioSessionHostTest : public ::testing::Test
{
protected:
    // The root receives its runtime before it is completed, and each host is completed before
    // anything is placed under it. The page is a plain item, so a lookup from it has to climb to
    // the route host for the scope and on to the root for the runtime.
    AudioSessionHostTest()
    {
        runtime = std::make_shared<NotingRuntime>(engine.options());
        root.setRuntime(runtime);
        root.componentComplete();
        routeHost.setParentItem(&root);
        routeHost.componentComplete();
        page.setParentItem(&routeHost);
    }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    test::ScopeTestEngine engine;
    std::shared_ptr<NotingRuntime> runtime;
    // The test builds its hosts without a QML engine, so it must call componentComplete itself;
    // this makes it callable from outside.
    struct CompletableHost : AudioScopeHost
    {
        using AudioScopeHost::componentComplete;
    };
    CompletableHost root;
    CompletableHost routeHost;
    QQuickItem page;
};

TEST_F(AudioSessionHostTest, AHostThatNeverPlaysTouchesNoRuntime)
{
    {
        AudioSessionHost host{&page};
    }
    EXPECT_TRUE(runtime->made.empty());
    EXPECT_TRUE(runtime->released.empty());
}

TEST_F(AudioSessionHostTest, SessionsAreMadeLazilyUnderFreshOwnersAndReleasedOldestFirst)
{
    AudioSessionHost host{&page};
    auto main = host.audioSession();
    // The main session is made once and then reused, while each call to ownAudioSession below
    // makes another one.
    EXPECT_EQ(host.audioSession(), main);
    EXPECT_EQ(main->scope(), routeHost.scope());

    auto a = host.ownAudioSession(routeHost.scope());
    auto b = host.ownAudioSession(routeHost.scope());
    EXPECT_NE(a, b);
    EXPECT_NE(a, main);
    // A scope outside the route host is accepted too: this one hangs directly under the root.
    auto stepScope = AudioPlaybackScope::create(root.scope());
    EXPECT_EQ(host.ownAudioSession(stepScope)->scope(), stepScope);
    ASSERT_EQ(runtime->made.size(), 4u);

    host.dispose();
    // Four sessions were made: main, a, b and the step session. Equal lists mean they were
    // released in that same order, under the same owners.
    EXPECT_EQ(runtime->released, runtime->made);
    EXPECT_EQ(runtime->sessionCount(), 0);
    EXPECT_TRUE(a->isDisposed());
    // A second dispose releases nothing again, but asking for a new session afterwards is an
    // error.
    host.dispose();
    EXPECT_EQ(runtime->released.size(), 4u);
    EXPECT_THROW(host.ownAudioSession(), std::logic_error);
}

TEST_F(AudioSessionHostTest, WithoutAHostTheSharedRuntimeMakesTheSessionAndStoppingDoesNothing)
{
    // This item has no parent, so no scope host can be found and the fixture's runtime must stay
    // unused.
    QQuickItem loose;
    AudioSessionHost host{&loose};
    EXPECT_NO_THROW(host.stopPageAudio());
    auto session = host.audioSession();
    EXPECT_EQ(session->scope(), AudioRuntime::instance()->rootScope());
    EXPECT_TRUE(runtime->made.empty());
    host.dispose();
    EXPECT_TRUE(session->isDisposed());
}

TEST_F(AudioSessionHostTest, StoppingThePageAudioEndsItsTasksAndLeavesTheSessionsUsable)
{
    AudioSessionHost host{&page};
    auto session = host.audioSession();
    Seen<PlayResult> played;
    see(session->playRequestAndWait(test::scopeTestSentence()), played);
    auto task = AudioTaskToken::create();
    session->trackTask(task);
    // Stopping is seen as a step of the scope's epoch, so the old value is kept to check that it
    // rises by exactly one.
    const qint64 epoch = routeHost.scope()->epoch();

    host.stopPageAudio();
    EXPECT_EQ(routeHost.scope()->epoch(), epoch + 1);
    EXPECT_EQ(task->endReason(), AudioTaskEnd::cancelled);
    EXPECT_EQ(played.value, PlayResult::interrupted);
    // The root's scope is not touched.
    EXPECT_EQ(root.scope()->epoch(), 0);

    // The stop ended the work but not the session: the same object plays again without being made
    // anew.
    Seen<PlayResult> again;
    see(session->playRequestAndWait(test::scopeTestSentence()), again);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
    host.dispose(); // while the results it delivers still exist
}

TEST_F(AudioSessionHostTest, AnInternalStopIsToldApartFromAnOutsideStop)
{
    AudioSessionHost host{&page};
    auto session = host.audioSession();
    InternalStopGuard guard;
    QList<int> depthsSeen;
    // The depth is read at the moment of the stop, the one time it tells the two kinds apart;
    // after the awaited stop it is back at 0.
    session->addStopListener([&] { depthsSeen << guard.internalStopDepth(); });
    Seen<PlayResult> played;
    see(session->playRequestAndWait(test::scopeTestSentence()), played);
    movra::test::await(guard.stopInternally(session));
    EXPECT_EQ(guard.internalStopDepth(), 0);
    see(session->playRequestAndWait(test::scopeTestSentence()), played);
    host.stopPageAudio();
    // The guarded stop was seen at depth 1, the page stop at depth 0.
    EXPECT_EQ(depthsSeen, (QList<int>{1, 0}));
    host.dispose();
}

TEST(AudioScopeHostScopes, AGivenScopeIsSwitchedButNeverDisposed)
{
    auto given = AudioPlaybackScope::create();
    {
        AudioScopeHost host;
        host.setScope(given);
        host.setActive(false);
        EXPECT_FALSE(given->isActive());
        host.setActive(true);
        host.setValue(2);
        // Value 2 against selection 1 makes the scope inactive although the host's own active flag
        // is true; both conditions have to hold.
        host.setSelection(1);
        EXPECT_FALSE(given->isActive());
        host.setSelection(2);
        EXPECT_TRUE(given->isActive());
    }
    EXPECT_FALSE(given->isDisposed());

    AudioPlaybackScope::Ptr own;
    {
        AudioScopeHost host;
        // This reference outlives the host, so the scope can still be asked whether the host
        // disposed it.
        own = host.scope();
    }
    EXPECT_TRUE(own->isDisposed());
}

} // namespace
} // namespace movra::vanto_audio
