/*
 * Drives a complete API client against a local server and checks what it adds to requests and does
 * with replies: signing, decryption, the login-expiry sequence and the toasts for network
 * failures. The fixture builds clients whose expiry hooks count their runs and record what had
 * already happened, which lets the tests prove order as well as outcome. Coroutine requests are
 * run to completion with run(), or started together and pumped with runUntil() when they must
 * overlap. The toast queue is shared by the whole process, so it is emptied around every fixture
 * test.
 */
#include "core/network/api_http_clients.h"
#include "core/network/crypto_utils.h"
#include "core/network/data_response.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/json/json_type_error.h"
#include "tests/core/network/api_test_server.h"
#include "tests/core/network/network_test_helpers.h"
#include "tests/core/network/raw_header_recorder.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

namespace movra::core {
namespace {

using platform::HttpClient;
using platform::HttpError;
using platform::HttpErrorKind;
using platform::HttpResponse;
using platform::Json;
using test::run;

const QString kNetworkToast = QString::fromUtf8(kNetworkErrorToast);

// Runs the request and returns a copy of its HttpError. Other exceptions pass through, and a
// request that succeeds raises runtime_error, so a missing failure can't go unnoticed.
HttpError failureOf(QCoro::Task<HttpResponse> task)
{
    try {
        run(std::move(task));
    } catch (const HttpError &error) {
        return error;
    }
    throw std::runtime_error("the request did not fail");
}

// Reads the messages in queue order without showing or removing them, so it can be called
// repeatedly, even from inside the showHome hook.
QStringList toasts()
{
    QStringList messages;
    for (const ToastRequest &request : AppToast::pending())
        messages << request.message;
    return messages;
}

class ApiClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppToast::resetForTests();
        credentials->tokenValue = QStringLiteral("tok-1");
        credentials->domainId = QStringLiteral("d-1");
    }
    void TearDown() override { AppToast::resetForTests(); }

    // An empty baseUrl selects the fixture's server; a test passes its own to reach a closed port.
    // The hooks capture the fixture, so a client must not run them after the test object is gone.
    std::shared_ptr<HttpClient> client(QByteArray constant = {}, std::string baseUrl = {})
    {
        ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(baseUrl.empty() ? server.baseUrl() : baseUrl));
        config.credentials = credentials;
        config.deviceInfo = []() -> QCoro::Task<AppRequestDeviceInfo> {
            co_return AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("dev"), std::nullopt};
        };
        config.signConstant = std::move(constant);
        config.expiryHooks.signOut = [this]() -> QCoro::Task<void> {
            ++signOuts;
            // Copies the clear count as it stands when sign-out begins; 1 here means the
            // credentials had already been cleared.
            clearsSeenBySignOut = credentials->clears;
            if (slowSignOut)
                co_await QCoro::sleepFor(std::chrono::milliseconds(150));
        };
        config.expiryHooks.showHome = [this] {
            ++homes;
            // Taken at the moment of going home, so a toast queued afterwards would not be
            // counted.
            toastsSeenByHome = toasts().size();
        };
        return ApiHttpClients::makeApiClient(std::move(config));
    }

    test::ApiTestServer server;
    std::shared_ptr<test::FakeCredentials> credentials = std::make_shared<test::FakeCredentials>();
    int signOuts = 0;
    int homes = 0;
    // Starts at -1 so that a hook that never ran can't be mistaken for one that ran and saw zero.
    int clearsSeenBySignOut = -1;
    qsizetype toastsSeenByHome = -1;
    bool slowSignOut = false;
};

TEST_F(ApiClientTest, SignedGetPostAndUploadAreAccepted)
{
    auto api = client();
    // The server recomputes the signature from the query it decoded, so the space, the symbols,
    // the Chinese character, the fraction and the null all have to be signed in the form they are
    // sent. A mismatch would give 403 and make run() throw.
    const HttpResponse get = run(api->get(QStringLiteral("echo"),
                                          {{QStringLiteral("bookId"), 5},
                                           {QStringLiteral("q"), "a b*~中"},
                                           {QStringLiteral("r"), 0.5},
                                           {QStringLiteral("none"), nullptr}}));
    ASSERT_TRUE(get.data);
    EXPECT_EQ((*get.data)["data"]["method"], "GET");
    EXPECT_EQ((*get.data)["data"]["token"], "tok-1");
    EXPECT_EQ((*get.data)["data"]["domainId"], "d-1");

    const Json body = Json::parse(R"({"ids":[1,{"b":2.0}],"m":{"k":"v w"},"t":"中文 /","n":null})");
    const HttpResponse post = run(api->post(QStringLiteral("echo"), body));
    // The null member n is gone and domainId has been added, while the nested values arrive as
    // they were given.
    EXPECT_EQ((*post.data)["data"]["body"],
              Json::parse(R"({"ids":[1,{"b":2.0}],"m":{"k":"v w"},"t":"中文 /","domainId":"d-1"})"));

    platform::MultipartForm form;
    form.addField(QStringLiteral("title"), QStringLiteral("x y"));
    form.addFile(QStringLiteral("file"), QStringLiteral("a.txt"), "text/plain", "hello");
    const HttpResponse upload = run(api->post(QStringLiteral("echo"), form));
    // The form above has no domainId field of its own; the client added it, and the server reads
    // it back as a form part.
    EXPECT_EQ((*upload.data)["data"]["fields"]["domainId"], "d-1");

    // With an empty token and no domain id the request must still be signed correctly, and nothing
    // may be added to the body.
    credentials->tokenValue.clear();
    credentials->domainId.reset();
    const HttpResponse anonymous = run(api->post(QStringLiteral("echo")));
    EXPECT_EQ((*anonymous.data)["data"]["body"], Json::object());
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ApiClientTest, EmptyDeviceIdAndVersionStillReachTheServer)
{
    // As on the desktop: no device identifier, no package information.
    test::RawHeaderRecorder recorder;
    ApiClientConfig config;
    config.baseUrl = QUrl(recorder.baseUrl());
    config.credentials = credentials;
    config.deviceInfo = []() -> QCoro::Task<AppRequestDeviceInfo> {
        co_return AppRequestDeviceInfo{3, QString(), QString(), std::nullopt};
    };
    auto api = ApiHttpClients::makeApiClient(std::move(config));
    run(api->get(QStringLiteral("echo")));
    ASSERT_EQ(recorder.requests(), 1);
    // An empty value and a missing header are different results here: deviceId and version are
    // sent with no text, while brand, which is nullopt, is not sent at all.
    EXPECT_EQ(recorder.header("deviceId"), QByteArray(""));
    EXPECT_EQ(recorder.header("version"), QByteArray(""));
    EXPECT_EQ(recorder.header("phoneType"), QByteArray("3"));
    EXPECT_EQ(recorder.header("brand"), std::nullopt);

    // A form whose domain id field is empty is signed without one.
    credentials->domainId.reset();
    platform::MultipartForm form;
    form.addField(QStringLiteral("domainId"), QString());
    // This goes to the signing server rather than the recorder, because code 200 is the proof that
    // both sides agree on the signature.
    const HttpResponse upload = run(client()->post(QStringLiteral("echo"), form));
    EXPECT_EQ((*upload.data)["code"], 200);
}

TEST_F(ApiClientTest, WrongConstantIsRefusedQuietly)
{
    // The temporary client lives until the end of the full expression, and failureOf() finishes
    // the request within it.
    const HttpError error = failureOf(client("wrong0constant0000")->get(QStringLiteral("echo")));
    EXPECT_EQ(error.kind(), HttpErrorKind::badResponse);
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->statusCode, 403);
    // The server did answer, so this is not reported as a lost connection: no toast and no mark on
    // the error, though the text for the user is the general network one.
    EXPECT_FALSE(wasNetworkErrorNotified(error));
    EXPECT_EQ(userFacingErrorMessage(error), "网络异常");
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ApiClientTest, ResponsesAreDecodedAndDecryptedBeforeTheCallerReadsThem)
{
    const Json payload = Json::parse(R"({"bookId":7,"units":[{"id":1,"name":"Unit 1"}]})");
    const std::string zipped = CryptoUtils::encryptResponse(QByteArray::fromStdString(payload.dump()), 0).toStdString();
    server.reply("zipped", Json{{"code", 200}, {"msg", "ok"}, {"encrypt", 2}, {"zip", 0}, {"data", zipped}}.dump());
    // The same encrypted text as above under code 0, so the code is what decides between the two
    // results.
    server.reply("codeZero", Json{{"code", 0}, {"encrypt", 2}, {"zip", 0}, {"data", zipped}}.dump());
    server.reply("broken", Json{{"code", 200}, {"encrypt", 2}, {"data", "abc"}}.dump());
    server.reply("text", "not json");

    auto api = client();
    const HttpResponse decrypted = run(api->get(QStringLiteral("zipped")));
    const Json envelope = ApiHttpClients::envelopeOf(decrypted);
    EXPECT_EQ(envelope["data"], payload);
    // The readers take the envelope by non-const reference and may rewrite its data, hence the
    // copy of the const one.
    Json readable = envelope;
    EXPECT_EQ(DataResponse<Json>::fromJson(readable, [](const Json &data) { return data; }).data, payload);

    // Only code 200 is decrypted; a failed decryption leaves the text.
    EXPECT_EQ(ApiHttpClients::envelopeOf(run(api->get(QStringLiteral("codeZero"))))["data"], zipped);
    Json broken = ApiHttpClients::envelopeOf(run(api->get(QStringLiteral("broken"))));
    EXPECT_EQ(broken["data"], "abc");
    // The converter accepts any value, so the exception has to come from the step before it, where
    // text in data is decoded as JSON.
    EXPECT_THROW(DataResponse<Json>::fromJson(broken, [](const Json &data) { return data; }),
                 platform::JsonTypeError);

    const HttpResponse text = run(api->get(QStringLiteral("text")));
    // The reply is labelled application/json but does not parse. The request still succeeds, with
    // data empty and the text kept in body; the failure appears when the envelope is read.
    EXPECT_FALSE(text.data);
    EXPECT_EQ(text.body, "not json");
    Json notAnEnvelope = ApiHttpClients::envelopeOf(text);
    EXPECT_THROW(ResponseBase::fromJson(notAnEnvelope), platform::JsonTypeError);
}

TEST_F(ApiClientTest, LoginExpiryClearsTheSessionToastsAndGoesHomeBeforeTheCallerSeesIt)
{
    struct Case
    {
        const char *name;
        Json envelope;
        QStringList toasts;
    };
    // A missing or null msg falls back to the default text, but an empty one is taken as the
    // server's choice and gives no toast.
    const Case cases[] = {
        {"server message", {{"code", 444}, {"msg", "账号已在别处登录"}}, {QStringLiteral("账号已在别处登录")}},
        {"no message", {{"code", 444}}, {QStringLiteral("登录已失效")}},
        {"null message", {{"code", 444}, {"msg", nullptr}}, {QStringLiteral("登录已失效")}},
        {"empty message", {{"code", 444}, {"msg", ""}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppToast::resetForTests();
        signOuts = homes = 0;
        credentials->tokenValue = QStringLiteral("tok-1");
        credentials->domainId = QStringLiteral("d-1");
        credentials->clears = 0;
        server.reply("expired", c.envelope.dump());

        // Code 444 travels inside an HTTP 200 reply, so the request itself does not throw; the
        // caller gets the response and meets the error on reading the envelope.
        const HttpResponse response = run(client()->get(QStringLiteral("expired")));
        EXPECT_EQ(credentials->clears, 1);
        EXPECT_EQ(clearsSeenBySignOut, 1); // credentials were cleared before the sign-out ran
        EXPECT_EQ(signOuts, 1);
        EXPECT_EQ(homes, 1);
        // Equal to the final number of toasts, which shows that the message was queued before the
        // home page was requested.
        EXPECT_EQ(toastsSeenByHome, c.toasts.size());
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_TRUE(credentials->tokenValue.isEmpty());
        Json envelope = ApiHttpClients::envelopeOf(response);
        try {
            ResponseBase::fromJson(envelope);
            ADD_FAILURE() << "a 444 envelope was accepted";
        } catch (const ResponseError &error) {
            EXPECT_EQ(error.code(), 444);
        }
    }
}

TEST_F(ApiClientTest, ConcurrentExpiriesRunOnceAndLaterOnesForTheOldTokenDoNothing)
{
    // The 150 ms wait in the sign-out hook keeps the first expiry run open while the other 444
    // replies come in.
    slowSignOut = true;
    server.reply("expired", R"({"code":444,"msg":"登录已失效"})");
    auto api = client();
    int finished = 0;
    auto call = [&]() -> QCoro::Task<void> {
        const HttpResponse response = co_await api->get(QStringLiteral("expired"));
        EXPECT_EQ((*response.data)["code"], 444);
        // Every caller gets its response only after the one run has finished.
        EXPECT_EQ(homes, 1);
        ++finished;
    };
    // QCoro tasks start when they are called, so all three requests are under way before the event
    // loop is pumped. The task objects are kept in variables until they finish.
    auto first = call();
    auto second = call();
    auto third = call();
    ASSERT_TRUE(test::runUntil([&] { return finished == 3; }, 10000));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(credentials->clears, 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("登录已失效")});

    // A new login; a late 444 for a request signed before it leaves it alone.
    server.hold("expired");
    bool lateDone = false;
    credentials->tokenValue = QStringLiteral("tok-old");
    // Named first: the coroutine reads its captures after the first wait.
    auto lateCall = [&]() -> QCoro::Task<void> {
        co_await api->get(QStringLiteral("expired"));
        lateDone = true;
    };
    auto late = lateCall();
    // Three hits came from the calls above, so the fourth is the held request. By then it has been
    // signed with tok-old, and only now may the token change.
    ASSERT_TRUE(test::runUntil([&] { return server.hits() == 4; }));
    credentials->tokenValue = QStringLiteral("tok-2");
    server.release();
    ASSERT_TRUE(test::runUntil([&] { return lateDone; }));
    // Still 1 from the first part: the late 444 belongs to tok-old, which is no longer the current
    // token.
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(credentials->tokenValue, "tok-2");
}

TEST_F(ApiClientTest, ConnectionRefusedToastsOnceAndMarksTheError)
{
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/api/";
    const HttpError error = failureOf(client({}, closed)->get(QStringLiteral("echo")));
    EXPECT_EQ(error.kind(), HttpErrorKind::connectionError);
    EXPECT_TRUE(wasNetworkErrorNotified(error));
    // The mark must survive the copy into an exception_ptr, the form in which a general error
    // handler may hold the failure.
    EXPECT_TRUE(wasNetworkErrorNotified(std::make_exception_ptr(error)));
    EXPECT_EQ(userFacingErrorMessage(error), "网络异常");
    EXPECT_EQ(toasts(), QStringList{kNetworkToast});
}

TEST_F(ApiClientTest, TimeoutGivesNetworkTextWithoutToast)
{
    // The clock is declared before the scope that installs it, so it outlives that scope. Both
    // come before the request, whose timers have to be created on the fake clock.
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    server.hold("slow");
    auto api = client();
    std::optional<HttpError> error;
    auto call = [&]() -> QCoro::Task<void> {
        try {
            co_await api->get(QStringLiteral("slow"));
        } catch (const HttpError &e) {
            error = e;
        }
    };
    auto running = call();
    ASSERT_TRUE(test::runUntil([&] { return server.hits() == 1; }));
    // The transfer's connect or receive limit is waiting on the fake clock.
    ASSERT_TRUE(test::runUntil([&] { return clock.pendingTimers() > 0; }));
    // One millisecond beyond a 15,000 ms limit, which ends the request without a real wait.
    clock.advance(std::chrono::milliseconds(15'001));
    ASSERT_TRUE(test::runUntil([&] { return error.has_value(); }));
    // The server's hold runs on real time, so the handler is let go here instead of waiting out
    // its 5 seconds.
    server.release();
    EXPECT_TRUE(error->kind() == HttpErrorKind::receiveTimeout || error->kind() == HttpErrorKind::connectTimeout)
        << platform::httpErrorKindName(error->kind());
    EXPECT_FALSE(wasNetworkErrorNotified(*error));
    EXPECT_EQ(userFacingErrorMessage(*error), "网络异常");
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
} // namespace movra::core
