/*
 * Tests what happens after a request fails: how an expired login is cleaned up, which text an
 * error gets, and which errors raise a toast. The coordinator tests count credential clears,
 * sign-outs and home calls through FakeCredentials and lambdas, and a fake clock holds one run
 * open. The error tests are tables of exceptions with the expected text or toast. AppToast keeps
 * its pending toasts in state shared by the tests, so each test that looks at them resets it
 * before its first check.
 */
#include "core/network/login_expiry_coordinator.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"
#include "platform/http/http_error.h"
#include "platform/json/json_type_error.h"
#include "tests/core/network/network_test_helpers.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::HttpError;
using platform::HttpErrorKind;

TEST(LoginExpiryCoordinatorTest, RequestOfAnotherLoginLeavesTheCurrentOneAlone)
{
    // Toasts left by an earlier test would break the checks on pending() below.
    AppToast::resetForTests();
    auto credentials = std::make_shared<test::FakeCredentials>();
    credentials->tokenValue = QStringLiteral("new");
    int signOuts = 0;
    LoginExpiryCoordinator expiry(credentials, {.signOut = [&]() -> QCoro::Task<void> {
                                                    ++signOuts;
                                                    co_return;
                                                },
                                                .showHome = {}});
    // The second argument is the token the failed request was signed with. "old" is not the stored
    // "new", so a late answer to an earlier login must not sign out the present user.
    test::run(expiry.handle(QStringLiteral("登录已失效"), QStringLiteral("old"), QStringLiteral("/api/x")));
    EXPECT_EQ(credentials->clears, 0);
    EXPECT_EQ(signOuts, 0);
    EXPECT_TRUE(AppToast::pending().isEmpty());

    // Now the token matches and the whole run takes place, with an empty showHome that the
    // coordinator has to tolerate.
    test::run(expiry.handle(QStringLiteral("登录已失效"), QStringLiteral("new"), QStringLiteral("/api/x")));
    EXPECT_EQ(credentials->clears, 1);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(AppToast::pending().size(), 1);
    AppToast::resetForTests();
}

TEST(LoginExpiryCoordinatorTest, ExpiryArrivingDuringARunWaitsForItAndDoesNotRepeatIt)
{
    AppToast::resetForTests();
    auto credentials = std::make_shared<test::FakeCredentials>();
    credentials->tokenValue = QStringLiteral("tok");
    int signOuts = 0;
    int homes = 0;
    platform::FakeClock clock; // the sign-out lasts until the clock moves
    platform::ScopedClock scoped(clock);
    LoginExpiryCoordinator expiry(credentials, {.signOut = [&]() -> QCoro::Task<void> {
                                                    // Counted before the sleep, so a second run would
                                                    // show up at once, without moving the clock.
                                                    ++signOuts;
                                                    co_await platform::sleep(platform::Millis(1000));
                                                },
                                                .showHome = [&] { ++homes; }});
    int finished = 0;
    // The message is taken by value because the coroutine suspends, and a reference to the
    // caller's temporary would dangle by then. The lambda itself has to outlive both tasks, since
    // its captures are reached through it.
    auto waitFor = [&](QString message) -> QCoro::Task<void> {
        co_await expiry.handle(message, QStringLiteral("tok"), QStringLiteral("/x"));
        // Checked as each caller resumes: the joined one too may go on only after home was shown.
        EXPECT_EQ(homes, 1);
        ++finished;
    };
    // QCoro tasks start at once, so this call has already reached the sleep inside signOut when it
    // returns. That is why isRunning() can be asserted right after it.
    auto first = waitFor(QStringLiteral("first"));
    ASSERT_TRUE(expiry.isRunning());
    // The credentials are already cleared, yet this one joins the run.
    auto second = waitFor(QStringLiteral("second"));
    // Gives both tasks a chance to go on wrongly; with the clock standing still neither may
    // finish.
    test::processPending();
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(finished, 0);
    // Exactly the length of the sleep, which lets the sign-out end.
    clock.advance(platform::Millis(1000));
    ASSERT_TRUE(test::runUntil([&] { return finished == 2; }));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(credentials->clears, 1);
    ASSERT_EQ(AppToast::pending().size(), 1);
    // The run belongs to the first caller, so the message of the one that joined is dropped.
    EXPECT_EQ(AppToast::pending().front().message, "first");
    AppToast::resetForTests();
}

TEST(LoginExpiryCoordinatorTest, FailingSignOutFailsTheRequestAndTheNextExpiryRunsAgain)
{
    AppToast::resetForTests();
    auto credentials = std::make_shared<test::FakeCredentials>();
    int attempts = 0;
    int homes = 0;
    LoginExpiryCoordinator expiry(credentials, {.signOut = [&]() -> QCoro::Task<void> {
                                                    if (++attempts == 1)
                                                        throw std::runtime_error("cache");
                                                    // Makes the lambda a coroutine, so the throw above
                                                    // is kept in the task and comes out where the task
                                                    // is awaited, not at the call.
                                                    co_return;
                                                },
                                                .showHome = [&] { ++homes; }});
    // The stored token is empty and so is the request's, which counts as the same login. The
    // exception of signOut reaches the caller of handle, and home is not shown.
    EXPECT_THROW(test::run(expiry.handle(QStringLiteral("m"), QString(), QStringLiteral("/x"))), std::runtime_error);
    EXPECT_EQ(homes, 0);
    // A flag left set here would make the next expiry wait for a run that has already ended.
    EXPECT_FALSE(expiry.isRunning());
    test::run(expiry.handle(QStringLiteral("m"), QString(), QStringLiteral("/x")));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(homes, 1);
    AppToast::resetForTests();
}

TEST(NetworkErrorTextsTest, UserFacingMessages)
{
    ResponseBase withMsg;
    withMsg.code = 500;
    withMsg.msg = QStringLiteral("书本不存在");
    ResponseBase withoutMsg;
    withoutMsg.code = 444;
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        const char *text;
    };
    // Transport failures share one text whatever their kind. An envelope error shows the server's
    // msg if it has one, and the rest falls back to the loading text, including a thrown int,
    // which is no std::exception, and a null exception_ptr.
    const Case cases[] = {
        {"connection", std::make_exception_ptr(HttpError(HttpErrorKind::connectionError, {}, "refused")), "网络异常"},
        {"timeout", std::make_exception_ptr(HttpError(HttpErrorKind::receiveTimeout, {}, "slow")), "网络异常"},
        {"status", std::make_exception_ptr(HttpError(HttpErrorKind::badResponse, {}, "500")), "网络异常"},
        {"cancelled", std::make_exception_ptr(HttpError(HttpErrorKind::cancelled, {}, "gone")), "网络异常"},
        {"envelope", std::make_exception_ptr(ResponseError(withMsg)), "书本不存在"},
        {"envelope without msg", std::make_exception_ptr(ResponseError(withoutMsg)), "加载失败"},
        {"type error", std::make_exception_ptr(platform::JsonTypeError("expected an object")), "加载失败"},
        {"state error", std::make_exception_ptr(std::logic_error("not initialised")), "加载失败"},
        {"not an exception", std::make_exception_ptr(42), "加载失败"},
        {"nothing", nullptr, "加载失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userFacingErrorMessage(c.error), QString::fromUtf8(c.text));
        // Looking up the text must not count as telling the user, or a later toast would be
        // suppressed.
        EXPECT_FALSE(wasNetworkErrorNotified(c.error));
    }
}

TEST(NetworkErrorTextsTest, WhichTransportFailuresAreToasted)
{
    struct Case
    {
        HttpErrorKind kind;
        QNetworkReply::NetworkError cause;
        bool toasted;
    };
    // For the kind unknown the Qt cause decides: a failed TLS handshake is toasted, a protocol
    // failure or no cause is not. Timeouts, bad statuses and cancellations are not reported here
    // either.
    const Case cases[] = {
        {HttpErrorKind::connectionError, QNetworkReply::ConnectionRefusedError, true},
        {HttpErrorKind::unknown, QNetworkReply::SslHandshakeFailedError, true},
        {HttpErrorKind::unknown, QNetworkReply::ProtocolFailure, false},
        {HttpErrorKind::unknown, QNetworkReply::NoError, false},
        {HttpErrorKind::connectTimeout, QNetworkReply::TimeoutError, false},
        {HttpErrorKind::receiveTimeout, QNetworkReply::TimeoutError, false},
        {HttpErrorKind::badResponse, QNetworkReply::NoError, false},
        {HttpErrorKind::cancelled, QNetworkReply::OperationCanceledError, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::httpErrorKindName(c.kind));
        EXPECT_EQ(isReportedTransportFailure(HttpError(c.kind, {}, "x", std::nullopt, c.cause)), c.toasted);
    }

    HttpError error(HttpErrorKind::connectionError, {}, "refused");
    markNetworkErrorNotified(error);
    // Errors are copied on their way through exception_ptr, so the mark has to travel with the
    // copy.
    const HttpError copy = error;
    EXPECT_TRUE(wasNetworkErrorNotified(copy));
}

TEST(NetworkErrorToastTest, ToastsOnlyWhatTheClientDidNotTell)
{
    HttpError told(HttpErrorKind::connectionError, {}, "refused");
    // Marked before the table is built, because make_exception_ptr stores a copy of the error as
    // it is at that moment.
    markNetworkErrorNotified(told);
    ResponseBase withMsg;
    withMsg.code = 500;
    withMsg.msg = QStringLiteral("书本不存在");
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        const char *toast; // null: no toast
    };
    const Case cases[] = {
        {"told transport failure", std::make_exception_ptr(told), nullptr},
        {"untold transport failure", std::make_exception_ptr(HttpError(HttpErrorKind::receiveTimeout, {}, "slow")),
         "网络异常"},
        {"envelope", std::make_exception_ptr(ResponseError(withMsg)), "书本不存在"},
        {"state error", std::make_exception_ptr(std::logic_error("broken")), "加载失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no toasts, so the count below belongs to that case alone.
        AppToast::resetForTests();
        toastUnlessNotified(c.error);
        if (!c.toast) {
            EXPECT_TRUE(AppToast::pending().isEmpty());
        } else {
            ASSERT_EQ(AppToast::pending().size(), 1);
            EXPECT_EQ(AppToast::pending().front().message, QString::fromUtf8(c.toast));
        }
    }

    AppToast::resetForTests();
    // The overload taking a reference sees only std::exception as the static type, and must still
    // find the mark on the HttpError behind it.
    toastUnlessNotified(static_cast<const std::exception &>(told));
    EXPECT_TRUE(AppToast::pending().isEmpty());
    toastUnlessNotified(ResponseError(withMsg));
    ASSERT_EQ(AppToast::pending().size(), 1);
    AppToast::resetForTests();
}

} // namespace
} // namespace movra::core
