/*
 * Checks how an AudioTaskToken ends, how that end reaches children and listeners, and how guard()
 * settles a race between a future and the token. Two shorter tests cover copying an AudioRequest
 * and routing AudioLog lines to a sink. The guard tests need no event loop: an AudioSlot plays the
 * pending work, see() writes the outcome into a Seen<int>, and the test then fills the slot or
 * ends the token. They read the outcome on the next line, so they rely on waiting coroutines being
 * resumed inside the call that fills or ends.
 */
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/audio_task_token.h"
#include "vanto_audio/src/log/audio_log.h"

#include "platform/async/async.h"
#include "tests/vanto_audio/audio_test_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using SeenInt = test::Seen<int>;
using test::see;

// The slot is taken by value, so the coroutine frame keeps its own handle. Copies share one state:
// a complete() or fail() on the test's slot is what wakes this wait.
QCoro::Task<int> valueWhenFilled(AudioSlot<int> slot)
{
    co_return co_await slot.wait();
}

TEST(AudioTaskTokenTest, EndingAParentEndsTheWholeChainWithItsReason)
{
    auto root = AudioTaskToken::create();
    auto child = AudioTaskToken::create(root);
    auto grandchild = AudioTaskToken::create(child);
    std::vector<QString> heard;
    grandchild->addEndListener([&](AudioTaskEnd reason) { heard.push_back(QString::fromLatin1(toText(reason))); });

    root->end(AudioTaskEnd::inactive);

    EXPECT_EQ(child->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(grandchild->endReason(), AudioTaskEnd::inactive);
    // Exactly one entry: the listener sits two levels below the token that was ended, yet hears
    // the root's reason and hears it once.
    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("AudioTaskEnd.inactive")});
    EXPECT_TRUE(grandchild->isWithin(root));
    EXPECT_TRUE(grandchild->isWithin(grandchild));
    EXPECT_FALSE(root->isWithin(grandchild));
}

TEST(AudioTaskTokenTest, EndingAChildDetachesItAndLeavesTheParentActive)
{
    auto parent = AudioTaskToken::create();
    auto child = AudioTaskToken::create(parent);
    // The child hangs on its parent as one listener. It has to take that listener away when it
    // ends, or a long-lived parent would gather one for each finished child.
    EXPECT_EQ(parent->listenerCount(), 1);
    child->end(AudioTaskEnd::replaced);
    EXPECT_FALSE(parent->isEnded());
    EXPECT_EQ(parent->listenerCount(), 0);
    // A second end keeps the first reason and calls nobody again.
    int calls = 0;
    auto other = AudioTaskToken::create();
    other->addEndListener([&](AudioTaskEnd) { ++calls; });
    other->end(AudioTaskEnd::failed);
    other->end(AudioTaskEnd::completed);
    EXPECT_EQ(other->endReason(), AudioTaskEnd::failed);
    EXPECT_EQ(calls, 1);
}

TEST(AudioTaskTokenTest, ListenersRunInOrderFromACopyAndCanBeRemovedByHandle)
{
    auto token = AudioTaskToken::create();
    std::vector<int> order;
    // Captured by reference, because the id exists only after the first listener has been added.
    // It is read when end() runs, and by then it holds the id of the third listener.
    AudioTaskToken::ListenerId third = 0;
    token->addEndListener([&](AudioTaskEnd) {
        order.push_back(1);
        token->removeEndListener(third); // the copy still calls it
    });
    const auto removed = token->addEndListener([&](AudioTaskEnd) { order.push_back(99); });
    third = token->addEndListener([&](AudioTaskEnd) { order.push_back(3); });
    // Removed before the end, so 99 must be missing from the order, whereas the removal made
    // during the end comes too late to stop 3.
    token->removeEndListener(removed);
    // Without an argument the reason is cancelled, which the late listener below reads back.
    token->end();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    // Added after the end: runs at once with the stored reason, kept nowhere.
    std::optional<AudioTaskEnd> late;
    // Id 0 stands for "not registered", so a caller has nothing to remove afterwards.
    EXPECT_EQ(token->addEndListener([&](AudioTaskEnd reason) { late = reason; }), 0u);
    EXPECT_EQ(late, AudioTaskEnd::cancelled);
    EXPECT_EQ(token->listenerCount(), 0);
}

TEST(AudioTaskTokenTest, CheckRaisesTheOneConstantOnceEnded)
{
    auto token = AudioTaskToken::create();
    EXPECT_NO_THROW(token->check());
    token->end();
    std::exception_ptr first;
    std::exception_ptr second;
    try {
        token->check();
    } catch (...) {
        first = std::current_exception();
    }
    try {
        AudioTaskToken::create(token)->check(); // born ended through its parent
    } catch (...) {
        second = std::current_exception();
    }
    EXPECT_TRUE(isAudioTaskCancelled(first));
    // Two exception_ptr compare equal only when they point at the same exception object, so both
    // tokens must raise the shared constant. An equal but newly made exception would fail here.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, audioTaskCancelled());
}

TEST(AudioTaskTokenTest, GuardCases)
{
    // One row is one order of events around guard(). The flags choose what happens before the call
    // and what happens while it waits; the two expect fields say how it must come out. With both
    // of those false, the slot's own error must come through.
    struct Case
    {
        const char *name;
        bool endBefore;      // the token ended before guard was called
        bool endWhileWaiting;
        bool fillWithError;
        bool expectCancelled;
        bool expectValue;
        bool fillBefore = false; // the future was done before guard was called
    };
    // In the last row the slot already holds 5 and the token is already ended when guard() is
    // called: the end wins and the 5 is not delivered.
    const Case cases[] = {
        {"future wins", false, false, false, false, true},
        {"token ends first", false, true, false, true, false},
        {"already ended: no wait", true, false, false, true, false},
        {"error passes through", false, false, true, false, false},
        {"future done before: its value at once", false, false, false, false, true, true},
        {"future failed before: its error at once", false, false, true, false, false, true},
        {"future done before, token ended: cancelled", true, false, false, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto token = AudioTaskToken::create();
        if (c.endBefore)
            token->end();
        AudioSlot<int> slot;
        auto fill = [&] {
            if (c.fillWithError)
                slot.fail(std::make_exception_ptr(std::runtime_error("decoder")));
            else
                slot.complete(5);
        };
        // The task runs up to its wait right here, so a fill before guard() finds it waiting and
        // finishes it.
        auto future = valueWhenFilled(slot);
        if (c.fillBefore)
            fill();
        // see() writes through a reference and its task is dropped at once, so this object must
        // outlive the wait.
        SeenInt out;
        see(token->guard(std::move(future)), out);
        if (c.endBefore || c.fillBefore) {
            // In the "already ended: no wait" row nobody ever fills the slot, so being done here
            // proves that guard() did not wait for it.
            EXPECT_TRUE(out.done);
        } else if (c.endWhileWaiting) {
            EXPECT_FALSE(out.done);
            token->end();
            EXPECT_TRUE(out.done);
            // The guarded work still finishes after the guard has given up. The checks below then
            // find no value, so the 5 must not overwrite the cancelled outcome.
            slot.complete(5); // late: dropped
        } else {
            fill();
        }
        ASSERT_TRUE(out.done);
        EXPECT_EQ(isAudioTaskCancelled(out.error), c.expectCancelled);
        EXPECT_EQ(out.value.has_value(), c.expectValue);
        // Whichever side wins, guard() has to take its own listener off the token. Otherwise a
        // token used for many guarded calls would keep one for each.
        EXPECT_EQ(token->listenerCount(), 0);
    }
}

TEST(AudioTaskTokenTest, GuardRaisesWhenTheTokenEndsAsTheFutureCompletes)
{
    auto token = AudioTaskToken::create();
    AudioSlot<int> slot;
    // The future's own continuation ends the token before the guard resumes.
    auto endingFuture = [](AudioSlot<int> slot, AudioTaskToken::Ptr token) -> QCoro::Task<int> {
        const int value = co_await slot.wait();
        token->end(AudioTaskEnd::replaced);
        co_return value;
    };
    SeenInt out;
    see(token->guard(endingFuture(slot, token)), out);
    // This resumes endingFuture, which ends the token and then returns 3. The guard thus finds
    // both a value and an ended token, and must look at the token again before handing the value
    // on.
    slot.complete(3);
    ASSERT_TRUE(out.done);
    EXPECT_TRUE(isAudioTaskCancelled(out.error));
}

TEST(AudioRequestTest, WithTaskKeepsEveryOtherField)
{
    // The task starts out null, so the token found in the copy can only have come from withTask().
    AudioRequest request{UrlAudioSource{QStringLiteral("https://cdn.example/a.mp3")},
                         AudioPurpose::word,
                         0.75,
                         true,
                         1500ms,
                         nullptr,
                         QVariant(QStringLiteral("tab 1, word 3"))};
    auto token = AudioTaskToken::create();
    const AudioRequest copy = request.withTask(token);
    EXPECT_EQ(copy.task, token);
    EXPECT_EQ(copy.source, request.source);
    EXPECT_EQ(copy.purpose, AudioPurpose::word);
    EXPECT_EQ(copy.speed, 0.75);
    EXPECT_TRUE(copy.loop);
    EXPECT_EQ(copy.initialPosition, 1500ms);
    EXPECT_EQ(copy.tag, request.tag);
    EXPECT_STREQ(toText(AudioSessionStatus::paused), "AudioSessionStatus.paused");
    EXPECT_STREQ(toText(PlayResult::interrupted), "PlayResult.interrupted");
}

// Counts its conversions to QString. The operator is const, so the count lives outside and is
// reached through a pointer; it shows whether a log message was really built.
struct CountingText
{
    int *made;
    operator QString() const
    {
        ++*made;
        return QStringLiteral("line");
    }
};

TEST(AudioLogTest, ASinkGetsLevelsAndErrorsAndWithoutOneNothingIsFormatted)
{
    int made = 0;
    AudioLog::setSink(nullptr);
    // With no sink set the lambda itself must not be called, so a debug line costs no formatting.
    AudioLog::debugLazy([&] { return QString(CountingText{&made}); });
    EXPECT_EQ(made, 0);

    std::vector<std::pair<AudioLogLevel, QString>> lines;
    std::exception_ptr seenError;
    AudioLog::setSink([&](AudioLogLevel level, const QString &message, std::exception_ptr error, const QString &) {
        lines.emplace_back(level, message);
        // Only the error line carries an exception; the check keeps lines without one from
        // clearing what was stored.
        if (error)
            seenError = error;
    });
    AudioLog::debugLazy([&] { return QString(CountingText{&made}); });
    AudioLog::warning(QStringLiteral("w"));
    const auto failure = std::make_exception_ptr(std::runtime_error("boom"));
    AudioLog::error(QStringLiteral("e"), failure, QStringLiteral("trace"));
    // The sink holds references to locals of this test, so it is taken out before they go. It also
    // comes before the ASSERT below, which can leave the test early.
    AudioLog::setSink(nullptr);

    EXPECT_EQ(made, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, AudioLogLevel::debug);
    EXPECT_EQ(lines[1].first, AudioLogLevel::warning);
    EXPECT_EQ(lines[2].first, AudioLogLevel::error);
    EXPECT_EQ(seenError, failure);
}

} // namespace
} // namespace movra::vanto_audio
