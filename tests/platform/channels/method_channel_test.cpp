/*
 * Exercises calls between channel objects that share a name on one messenger: one side installs a
 * handler, the other invokes a method and gets back a success, an error or "not implemented". The
 * fixture's messenger is the state both sides share, and each test gets a new one. Calls made
 * through `call` turn the event loop until an answer is there, so timers and suspended handlers
 * can run meanwhile on the test's own thread.
 */
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"

#include "tests/support/test_support.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace movra::platform {
namespace {

class MethodChannelTest : public ::testing::Test
{
protected:
    // Calls `method` through the coroutine form and waits for its answer.
    MethodResponse call(const MethodChannel &channel, std::string method, Json arguments = nullptr)
    {
        std::optional<MethodResponse> response;
        [&]() -> QCoro::Task<void> { response = co_await channel.invoke(std::move(method), std::move(arguments)); }();
        EXPECT_TRUE(test::runUntil([&] { return response.has_value(); }));
        // A failed expectation above does not stop the test, so a wait that timed out gets here
        // with an empty optional; the fallback error spares the caller from reading an absent
        // value.
        return response.value_or(MethodResponse::failure("test", "no answer"));
    }

    LocalMessenger messenger;
};

TEST_F(MethodChannelTest, AChannelWithoutHandlerIsNotImplemented)
{
    MethodChannel caller(messenger, "movra/none");
    EXPECT_TRUE(call(caller, "anything").isNotImplemented());

    std::optional<MethodResponse> viaCallback;
    caller.invoke("anything", nullptr, [&](MethodResponse r) { viaCallback = std::move(r); });
    // No event loop turn lies between the invoke and this check, so without a handler the callback
    // must already have run inside `invoke`. The assertion also guards the dereference below.
    ASSERT_TRUE(viaCallback);
    EXPECT_TRUE(viaCallback->isNotImplemented());
}

TEST_F(MethodChannelTest, TheHandlerSeesTheCallAndItsAnswerComesBack)
{
    MethodChannel service(messenger, "movra/echo");
    MethodChannel caller(messenger, "movra/echo");
    service.setMethodCallHandler([](const MethodCall &call, MethodReply reply) {
        if (call.method == "echo")
            return reply.success(call.arguments);
        if (call.method == "fail")
            return reply.error("bad", "it failed", Json{{"why", 1}});
        reply.notImplemented();
    });

    // `b` stands before `a` so that sorting the keys would change the dumped text, and an integer
    // that came back as 1.0 would show as well.
    const Json arguments = {{"b", 1}, {"a", nullptr}, {"list", {1, 2.5, "three"}}};
    const MethodResponse echoed = call(caller, "echo", arguments);
    ASSERT_TRUE(echoed.isSuccess());
    EXPECT_EQ(echoed.value().dump(), arguments.dump()); // key order and types kept

    const MethodResponse failed = call(caller, "fail");
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.error(), (MethodError{"bad", "it failed", Json{{"why", 1}}}));
    EXPECT_TRUE(failed.value().is_null());

    EXPECT_TRUE(call(caller, "other").isNotImplemented());
    // The accessors differ on the wrong kind of response: `value()` on an error gives null, as
    // checked above, while `error()` on a success throws.
    EXPECT_THROW((void)MethodResponse::success(1).error(), std::logic_error);
}

TEST_F(MethodChannelTest, AHandlerMayAnswerLaterAndOnlyItsFirstAnswerCounts)
{
    MethodChannel service(messenger, "movra/later");
    service.setMethodCallHandler([](const MethodCall &, MethodReply reply) {
        // The timer's copy of `reply` keeps the call answerable after the handler has returned.
        QTimer::singleShot(20, [reply] {
            reply.success("first");
            reply.success("second");
            reply.error("late", "ignored");
        });
    });
    MethodChannel caller(messenger, "movra/later");
    int answers = 0;
    caller.invoke("x", nullptr, [&](MethodResponse) { ++answers; });
    // The 20 ms timer needs an event loop turn, so nothing can have answered yet. The wait inside
    // the second call also gives this call's timer a chance to fire.
    EXPECT_EQ(answers, 0);

    const MethodResponse response = call(caller, "x");
    ASSERT_TRUE(response.isSuccess());
    EXPECT_EQ(response.value(), "first");
    // The earlier call's three answers were given together: once the first
    // has arrived, the other two are delivered or dropped with what is pending.
    ASSERT_TRUE(test::runUntil([&] { return answers > 0; }));
    test::processPending();
    EXPECT_EQ(answers, 1);
}

TEST_F(MethodChannelTest, DroppedOrThrowingHandlersAnswerWithAnError)
{
    MethodChannel dropper(messenger, "movra/drop");
    // The reply goes away unanswered when the handler returns, and the call must then end with
    // "no-reply" instead of leaving the caller waiting.
    dropper.setMethodCallHandler([](const MethodCall &, MethodReply) {});
    MethodChannel thrower(messenger, "movra/throw");
    thrower.setMethodCallHandler([](const MethodCall &, MethodReply) { throw std::runtime_error("boom"); });
    MethodChannel answeredThenThrew(messenger, "movra/answered");
    answeredThenThrew.setMethodCallHandler([](const MethodCall &, MethodReply reply) {
        // The answer given before the throw stands: the caller gets 7, not "handler-failed".
        reply.success(7);
        throw std::runtime_error("after the answer");
    });

    EXPECT_EQ(call(dropper, "x").error().code, "no-reply");
    const MethodResponse thrown = call(thrower, "x");
    ASSERT_TRUE(thrown.isError());
    EXPECT_EQ(thrown.error().code, "handler-failed");
    EXPECT_EQ(thrown.error().message, "boom");
    EXPECT_EQ(call(answeredThenThrew, "x").value(), 7);
}

TEST_F(MethodChannelTest, TaskHandlersAnswerWithTheirResultOrFailure)
{
    MethodChannel service(messenger, "movra/task");
    // `call` is taken by value because the body reads it again after suspending on the timer, when
    // a reference could already dangle.
    service.setTaskHandler([](MethodCall call) -> QCoro::Task<MethodResponse> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await timer;
        if (call.method == "throw")
            throw std::runtime_error("task failed");
        // With n = 21 this gives 42; a missing `n` counts as 0.
        co_return MethodResponse::success(call.arguments.value("n", 0) * 2);
    });
    EXPECT_EQ(call(service, "double", {{"n", 21}}).value(), 42);
    const MethodResponse failed = call(service, "throw");
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.error().code, "handler-failed");
    EXPECT_EQ(failed.error().message, "task failed");
}

TEST_F(MethodChannelTest, AChannelRemovesOnlyTheHandlerItInstalled)
{
    MethodChannel caller(messenger, "movra/owned");
    {
        // The end of this block must remove the handler `first` installed, even though `caller`,
        // with the same name, lives on.
        MethodChannel first(messenger, "movra/owned");
        first.setMethodCallHandler([](const MethodCall &, MethodReply reply) { reply.success(1); });
    }
    EXPECT_FALSE(messenger.hasHandler("movra/owned"));

    auto older = std::make_unique<MethodChannel>(messenger, "movra/owned");
    older->setMethodCallHandler([](const MethodCall &, MethodReply reply) { reply.success(1); });
    MethodChannel newer(messenger, "movra/owned");
    // Takes the place of the handler from `older`. Destroying `older` afterwards must leave this
    // one installed, which the answer 2 shows.
    newer.setMethodCallHandler([](const MethodCall &, MethodReply reply) { reply.success(2); });
    older.reset();
    EXPECT_EQ(call(caller, "x").value(), 2);

    newer.setMethodCallHandler(nullptr);
    EXPECT_TRUE(call(caller, "x").isNotImplemented());
}

TEST_F(MethodChannelTest, AHandlerMayRemoveItselfWhileItRuns)
{
    auto service = std::make_unique<MethodChannel>(messenger, "movra/once");
    // Capturing the pointer by reference lets the handler destroy the channel it was installed
    // through. After the reset it touches nothing but `reply`, which has to work without the
    // channel.
    service->setMethodCallHandler([&service](const MethodCall &, MethodReply reply) {
        service.reset();
        reply.success("bye");
    });
    MethodChannel caller(messenger, "movra/once");
    EXPECT_EQ(call(caller, "x").value(), "bye");
    EXPECT_TRUE(call(caller, "x").isNotImplemented());
}

} // namespace
} // namespace movra::platform
