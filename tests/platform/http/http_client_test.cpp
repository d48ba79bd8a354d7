/*
 * Sends requests through the client to a loopback server and checks what arrives there, what comes
 * back and how failures are classified. A request passes the interceptors' request hooks in the
 * order they were added and then goes out; an answer passes the response hooks, a failure the
 * error hooks, before the caller sees it. Interceptors write to a log owned by the test and the
 * server counts its hits, which together show how far a request got.
 */
#include "tests/platform/http/http_test_helpers.h"
#include "tests/platform/http/loopback_server.h"

#include "platform/async/async.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

using test::echoOf;
using test::qurl;
using test::run;
using test::runFailing;

using Log = std::vector<std::string>;

// Waits a little (cancellable), then appends its name to X-Trace; logs every hook.
class TraceInterceptor : public HttpInterceptor
{
public:
    TraceInterceptor(std::string name, Log &log) : name_(std::move(name)), log_(log) {}

    QCoro::Task<std::optional<HttpResponse>> onRequest(HttpRequest &request) override
    {
        // A cancel during the wait throws from here, before the header and the log are touched, so
        // a cancelled request leaves no "req:" entry.
        co_await sleep(Millis(10), request.cancelToken);
        QByteArray trace = request.headers.value("X-Trace");
        // The first interceptor finds no header and writes "a"; the second finds "a" and makes it
        // "a,b".
        trace += (trace.isEmpty() ? "" : ",") + QByteArray::fromStdString(name_);
        request.headers.set("X-Trace", trace);
        log_.push_back("req:" + name_);
        // An empty result lets the request go on to the next interceptor; a response returned here
        // would answer it without sending.
        co_return std::nullopt;
    }
    QCoro::Task<void> onResponse(HttpResponse &) override
    {
        log_.push_back("resp:" + name_);
        co_return;
    }
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError &error) override
    {
        log_.push_back("err:" + name_ + ":" + httpErrorKindName(error.kind()));
        // Leaves the error standing: the next interceptor sees it, and the caller gets it if none
        // of them turns it into a response.
        co_return std::nullopt;
    }

private:
    std::string name_;
    // A reference, so the test's log must outlive the interceptor; the tests declare it before the
    // client.
    Log &log_;
};

class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientOptions apiOptions() const
    {
        HttpClientOptions options;
        // A relative path such as "echo" lands below this as "/api/echo", while "/echo" starts at
        // the server's root and a full URL ignores the base.
        options.baseUrl = qurl(server.url("/api/"));
        return options;
    }

    test::LoopbackServer server;
};

TEST_F(HttpClientTest, RequestTargetOnTheWire)
{
    // Values in `query` are percent-encoded, so "a+b*c d" goes out as "a%2Bb%2Ac%20d", and a null
    // value drops its entry altogether. A query already in the path stays in front: "x=1", then
    // "y=2".
    const struct
    {
        std::string path;
        QueryParams query;
        // When set, this replaces `query` and is sent as given: in "sign=A%2B*" the percent sign
        // is not encoded again and the star stays bare.
        std::optional<QByteArray> encodedQuery;
        std::string target;
    } cases[] = {
        {"echo",
         {{"q", "a+b*c d"}, {"n", 5}, {"f", 0.5}, {"b", true}, {"skip", nullptr}, {"zh", "中"}},
         std::nullopt,
         "/api/echo?q=a%2Bb%2Ac%20d&n=5&f=0.5&b=true&zh=%E4%B8%AD"},
        {"echo?x=1", {{"y", 2}}, std::nullopt, "/api/echo?x=1&y=2"},
        {"/echo", {}, std::nullopt, "/echo"},
        {server.url("/echo?z=%2A"), {}, std::nullopt, "/echo?z=%2A"},
        {"echo", {{"ignored", 1}}, QByteArray("sign=A%2B*&t=1+2"), "/api/echo?sign=A%2B*&t=1+2"},
    };
    HttpClient client(apiOptions());
    for (const auto &c : cases) {
        HttpRequest request;
        request.path = QString::fromStdString(c.path);
        request.query = c.query;
        request.encodedQuery = c.encodedQuery;
        const HttpResponse response = run(client.send(request));
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(echoOf(response)["target"], c.target) << c.path;
    }
}

TEST_F(HttpClientTest, RequestHeadersOverrideDefaultsWithoutRegardToCase)
{
    HttpClientOptions options = apiOptions();
    options.headers = {{"X-Default", "d"}, {"X-Over", "default"}};
    HttpClient client(options);

    HttpRequest request;
    request.path = "echo";
    // `x-over` differs from the default `X-Over` only in case and must replace it, not be sent
    // beside it. The default that is not overridden still goes out.
    request.headers = {{"x-over", "mine"}, {"X-Extra", "e"}};
    const Json headers = echoOf(run(client.send(request)))["headers"];

    EXPECT_EQ(headers["x-default"], "d");
    EXPECT_EQ(headers["x-over"], "mine");
    EXPECT_EQ(headers["x-extra"], "e");
}

TEST_F(HttpClientTest, BodiesOnTheWire)
{
    // The cases fix how the content type is chosen. A raw body's own type beats the header; if it
    // is empty the header counts, and with neither it is "application/octet-stream". JSON brings
    // its own type, and a request without a body sends none.
    const struct
    {
        QByteArray method;
        HttpBody body;
        HttpHeaders headers;
        std::string expectedBody;
        std::string contentType;
    } cases[] = {
        {"POST", Json{{"b", 1}, {"a", "中"}, {"n", nullptr}}, {}, R"({"b":1,"a":"中","n":null})",
         "application/json"},
        {"PUT", RawBody{"abc", "text/plain"}, {{"Content-Type", "application/json"}}, "abc",
         "text/plain"},
        {"POST", RawBody{QByteArray("\x01\x02", 2), {}}, {}, std::string("\x01\x02", 2),
         "application/octet-stream"},
        {"POST", RawBody{"RIFF", {}}, {{"content-type", "audio/wav"}}, "RIFF", "audio/wav"},
        {"PATCH", std::monostate{}, {}, "", ""},
    };
    HttpClient client(apiOptions());
    for (const auto &c : cases) {
        HttpRequest request;
        request.method = c.method;
        request.path = "echo";
        request.body = c.body;
        request.headers = c.headers;
        const Json echo = echoOf(run(client.send(request)));
        SCOPED_TRACE(c.contentType);
        EXPECT_EQ(echo["method"], c.method.toStdString());
        EXPECT_EQ(echo["body"], c.expectedBody);
        // The empty default makes an absent header compare equal to "", which is what the PATCH
        // case without a body expects.
        EXPECT_EQ(echo["headers"].value("content-type", ""), c.contentType);
    }
}

TEST_F(HttpClientTest, MultipartKeepsPartOrderAndItsOwnContentType)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.wav");
    {
        // The inner block closes the file, so its bytes are written out before the upload reads
        // the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF-bytes");
    }
    HttpClientOptions options = apiOptions();
    // This default has to lose: without the boundary carried in the form's own content type, a
    // server could not split the parts.
    options.headers = {{"Content-Type", "application/json"}};
    HttpClient client(options);

    MultipartForm form;
    form.addField("first", "1")
        .addFile("doc", "a\"b.txt", "text/plain", "hello")
        .addField(QString::fromUtf8("名"), QString::fromUtf8("值"))
        .addFileFromPath("audio", "rec.wav", "audio/wav", path)
        .addField("domainId", "42");
    const Json echo = echoOf(run(client.post("echo", form)));

    EXPECT_TRUE(echo["headers"]["content-type"].get<std::string>().starts_with(
        "multipart/form-data; boundary="));
    // The quote in the file name arrives as %22, because a bare one would end the quoted name in
    // the part's header.
    const auto expected = nlohmann::json::parse(R"([
        {"name": "first", "filename": "", "contentType": "", "content": "1"},
        {"name": "doc", "filename": "a%22b.txt", "contentType": "text/plain", "content": "hello"},
        {"name": "名", "filename": "", "contentType": "", "content": "值"},
        {"name": "audio", "filename": "rec.wav", "contentType": "audio/wav", "content": "RIFF-bytes"},
        {"name": "domainId", "filename": "", "contentType": "", "content": "42"}
    ])");
    // Parsing the dumped text again puts both sides into plain `nlohmann::json`, where key order
    // within an object does not count. Array order, and with it the order of the parts, still
    // does.
    EXPECT_EQ(nlohmann::json::parse(echo["parts"].dump()), expected);
}

// Sets the decoded JSON body as the response's data.
class DecodeInterceptor : public HttpInterceptor
{
public:
    QCoro::Task<void> onResponse(HttpResponse &response) override
    {
        response.data = Json::parse(response.body.toStdString());
        // Emptying the body lets the test see that a response hook's changes reach the caller.
        response.body.clear();
        co_return;
    }
};

TEST_F(HttpClientTest, InterceptorsRunInOrderAndMayWait)
{
    Log log;
    HttpClient client(apiOptions());
    client.addInterceptor(std::make_shared<TraceInterceptor>("a", log));
    client.addInterceptor(std::make_shared<TraceInterceptor>("b", log));
    client.addInterceptor(std::make_shared<DecodeInterceptor>());

    const HttpResponse response = run(client.get("echo"));

    // The response hooks run in the order of adding too, not in reverse.
    EXPECT_EQ(log, (Log{"req:a", "req:b", "resp:a", "resp:b"}));
    ASSERT_TRUE(response.data);
    EXPECT_EQ((*response.data)["headers"]["x-trace"], "a,b");
    // The response carries the request as the hooks left it, not as the caller built it.
    EXPECT_EQ(response.request.headers.value("X-Trace"), "a,b");
    EXPECT_TRUE(response.body.isEmpty());
}

// Resolves, rejects or fails every request before it leaves.
class GateInterceptor : public HttpInterceptor
{
public:
    enum class Mode { resolve, rejectWithHttpError, throwOther };
    explicit GateInterceptor(Mode mode) : mode_(mode) {}

    QCoro::Task<std::optional<HttpResponse>> onRequest(HttpRequest &request) override
    {
        switch (mode_) {
        case Mode::resolve: {
            HttpResponse response;
            response.request = request;
            // "/echo" answers with 200, so this status shows that the response was made here.
            response.statusCode = 299;
            response.body = "from the gate";
            co_return response;
        }
        case Mode::rejectWithHttpError:
            throw HttpError(HttpErrorKind::unknown, request, "rejected");
        case Mode::throwOther:
            throw std::logic_error("store not ready");
        }
        co_return std::nullopt;
    }

private:
    Mode mode_;
};

TEST_F(HttpClientTest, RequestInterceptorMayResolveOrRejectBeforeAnythingIsSent)
{
    using Mode = GateInterceptor::Mode;
    for (const Mode mode : {Mode::resolve, Mode::rejectWithHttpError, Mode::throwOther}) {
        Log log;
        HttpClient client(apiOptions());
        client.addInterceptor(std::make_shared<GateInterceptor>(mode));
        client.addInterceptor(std::make_shared<TraceInterceptor>("after", log));

        switch (mode) {
        case Mode::resolve: {
            const HttpResponse response = run(client.get("echo"));
            EXPECT_EQ(response.statusCode, 299);
            EXPECT_EQ(response.body, "from the gate");
            EXPECT_EQ(log, Log{}); // later interceptors skipped, response hooks too
            break;
        }
        case Mode::rejectWithHttpError: {
            const HttpError error = runFailing(client.get("echo"));
            EXPECT_EQ(error.message(), "rejected");
            // A thrown `HttpError` goes through the error hooks, even that of "after", whose
            // request hook was never reached.
            EXPECT_EQ(log, Log{"err:after:unknown"});
            break;
        }
        case Mode::throwOther:
            // An exception of another type reaches the caller with its type kept and passes the
            // error hooks by.
            EXPECT_THROW(run(client.get("echo")), std::logic_error);
            EXPECT_EQ(log, Log{});
            break;
        }
    }
    // The server is shared by the rounds of the loop, so this covers all three modes.
    EXPECT_EQ(server.hits(), 0);
}

// Turns a rejected 404 into a response; replaces any other error.
class RescueInterceptor : public HttpInterceptor
{
public:
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError &error) override
    {
        // The kind is tested first because `response()` is dereferenced next, and failures without
        // an answer carry no response.
        if (error.kind() == HttpErrorKind::badResponse && error.response()->statusCode == 404) {
            HttpResponse response = *error.response();
            response.body = "rescued " + response.body;
            co_return response;
        }
        // Throwing swaps the error for the interceptors that follow and for the caller.
        throw HttpError(HttpErrorKind::connectionError, error.request(), "replaced");
    }
};

TEST_F(HttpClientTest, ErrorInterceptorsRunInOrderAndMayRescueOrReplace)
{
    Log log;
    HttpClient client(apiOptions());
    client.addInterceptor(std::make_shared<TraceInterceptor>("a", log));
    client.addInterceptor(std::make_shared<RescueInterceptor>());
    client.addInterceptor(std::make_shared<TraceInterceptor>("c", log));

    const HttpResponse rescued = run(client.get(server.url("/status/404").c_str()));
    EXPECT_EQ(rescued.statusCode, 404);
    EXPECT_EQ(rescued.body, "rescued body of 404");
    // The rescue ends the error path: "c" sees no error, no response hook runs, and the 404 is not
    // checked against the accepted range again.
    EXPECT_EQ(log, (Log{"req:a", "req:c", "err:a:badResponse"}));

    log.clear();
    const HttpError replaced = runFailing(client.get(server.url("/status/500").c_str()));
    EXPECT_EQ(replaced.kind(), HttpErrorKind::connectionError);
    EXPECT_EQ(replaced.message(), "replaced");
    // "a" stands before the rescuer and saw the original error; "c" stands after it and gets the
    // replacement.
    EXPECT_EQ(log, (Log{"req:a", "req:c", "err:a:badResponse", "err:c:connectionError"}));
}

TEST_F(HttpClientTest, StatusOutsideTheAcceptedRangeIsABadResponseWithItsBody)
{
    const struct
    {
        int status;
        ResponseType type;
        // Swaps the default status check for one that accepts anything below 500, which turns the
        // 404 from a failure into a plain response.
        bool acceptBelow500;
        bool fails;
    } cases[] = {
        {404, ResponseType::bytes, false, true},
        {500, ResponseType::bytes, false, true},
        {503, ResponseType::stream, false, true},
        {404, ResponseType::bytes, true, false},
        {204, ResponseType::bytes, false, false},
    };
    for (const auto &c : cases) {
        HttpClientOptions options;
        options.responseType = c.type;
        if (c.acceptBelow500)
            options.validateStatus = [](int status) { return status < 500; };
        HttpClient client(options);
        const QString url = QString::fromStdString(server.url("/status/" + std::to_string(c.status)));
        SCOPED_TRACE(c.status);
        if (c.fails) {
            const HttpError error = runFailing(client.get(url));
            EXPECT_EQ(error.kind(), HttpErrorKind::badResponse);
            ASSERT_TRUE(error.response());
            EXPECT_EQ(error.response()->statusCode, c.status);
            // This holds for the 503 case as well, although it asks for a stream: the body of a
            // rejected status is read into the error's response.
            EXPECT_EQ(error.response()->body, "body of " + QByteArray::number(c.status));
        } else {
            const HttpResponse response = run(client.get(url));
            EXPECT_EQ(response.statusCode, c.status);
        }
    }
}

TEST_F(HttpClientTest, StreamedResponseDeliversChunksInOrderThenEnds)
{
    HttpClientOptions options = apiOptions();
    options.responseType = ResponseType::stream;
    HttpClient client(options);

    // This finishes before the test has released a single chunk, so a streamed response is handed
    // over without waiting for its body.
    const HttpResponse response = run(client.get(server.url("/chunks").c_str(), {{"n", 3}}));
    ASSERT_TRUE(response.stream);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.headers.value("content-type"), "text/event-stream");

    for (const QByteArray expected : {"c0", "c1", "c2"}) {
        // The read starts before its chunk is released and so has to wait for data. Releasing one
        // chunk per read also keeps two from arriving joined as "c0c1".
        auto next = response.stream->next();
        server.sendNextChunk();
        EXPECT_EQ(run(std::move(next)), expected);
    }
    // The end is an empty optional, which keeps it apart from both a failure and a chunk of data.
    EXPECT_EQ(run(response.stream->next()), std::nullopt);
    EXPECT_TRUE(response.stream->isAtEnd());
}

TEST_F(HttpClientTest, RedirectIsFollowedAlsoWhenStreaming)
{
    for (const ResponseType type : {ResponseType::bytes, ResponseType::stream}) {
        HttpRequest request;
        request.path = QString::fromStdString(server.url("/redirect"));
        request.responseType = type;
        HttpClient client;
        HttpResponse response = run(client.send(request));
        // The streamed body is drained into `body` so that the checks below serve both types.
        if (type == ResponseType::stream)
            response.body = run(response.stream->readAll());
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.url.path(), "/echo");
        EXPECT_EQ(echoOf(response)["target"], "/echo");
    }
}

TEST_F(HttpClientTest, CancelBeforeSendingOrWhileAnInterceptorWaits)
{
    Log log;
    HttpClient client(apiOptions());
    client.addInterceptor(std::make_shared<TraceInterceptor>("a", log));

    HttpRequest early;
    early.path = "echo";
    // Cancelled before `send` is even called: the request hooks are skipped, but the error hooks
    // still run.
    early.cancelToken.cancel();
    const HttpError before = runFailing(client.send(early));
    EXPECT_EQ(before.kind(), HttpErrorKind::cancelled);
    EXPECT_TRUE(isCancellation(std::make_exception_ptr(before)));
    EXPECT_EQ(log, Log{"err:a:cancelled"}); // cancelled before the first interceptor

    log.clear();
    FakeClock clock; // "a" sleeps until the clock moves, which it never does
    ScopedClock scoped(clock);
    HttpRequest late;
    late.path = "echo";
    // The copy shares its state with the request's token, so cancelling it reaches a request that
    // is already under way.
    CancelToken token = late.cancelToken;
    auto sending = client.send(late);
    ASSERT_TRUE(test::runUntil([&] { return clock.pendingTimers() == 1; })); // "a" is asleep
    token.cancel();
    const HttpError during = runFailing(std::move(sending));
    EXPECT_EQ(during.kind(), HttpErrorKind::cancelled); // the sleep's CancelledError, converted
    EXPECT_EQ(log, Log{"err:a:cancelled"});
    // Covers both halves of the test: neither request reached the server.
    EXPECT_EQ(server.hits(), 0);
}

TEST_F(HttpClientTest, CancelOrCloseWhileWaitingForTheServer)
{
    // A pending answer, a stream stalled mid-body, and the client going away.
    enum class How { cancelBytes, cancelStream, closeStream, destroyClient };
    for (const How how : {How::cancelBytes, How::cancelStream, How::closeStream, How::destroyClient}) {
        SCOPED_TRACE(int(how));
        auto client = std::make_unique<HttpClient>();
        HttpRequest request;
        // The two stream cases need a body that starts and then stalls; the other two need a
        // server that has not answered at all.
        const bool streamed = how != How::cancelBytes && how != How::destroyClient;
        request.path = QString::fromStdString(server.url(streamed ? "/stall" : "/hang"));
        request.responseType = streamed ? ResponseType::stream : ResponseType::bytes;
        CancelToken token = request.cancelToken;

        // The held routes answer after 5 s: a cancel that does not end the
        // wait makes the request succeed or the stream end instead.
        if (!streamed) {
            // The server lives through the rounds of the loop, so hits are counted from their
            // current value, not from zero.
            const int before = server.hits();
            auto sending = client->send(request);
            // Waiting for the hit makes sure the cancel falls while the server holds the request;
            // a cancel before sending is a different path.
            ASSERT_TRUE(test::runUntil([&] { return server.hits() == before + 1; }));
            if (how == How::destroyClient)
                client.reset();
            else
                token.cancel();
            // After `client.reset()` the task outlives its client and still has to finish, with
            // the same error kind as a cancelled token.
            const HttpError error = runFailing(std::move(sending));
            EXPECT_EQ(error.kind(), HttpErrorKind::cancelled);
        } else {
            const HttpResponse response = run(client->send(request));
            EXPECT_EQ(run(response.stream->next()), QByteArray("first"));
            if (how == How::closeStream) {
                response.stream->close();
                // Closing is a normal end, so the next read gives an empty optional; a cancelled
                // token makes the waiting read throw instead, as the other branch checks.
                EXPECT_EQ(run(response.stream->next()), std::nullopt);
            } else {
                auto next = response.stream->next();
                token.cancel();
                try {
                    run(std::move(next));
                    // Reached when the read returns normally, which would otherwise let the test
                    // pass without its check in the handler.
                    ADD_FAILURE() << "the stream did not fail";
                } catch (const HttpError &e) {
                    EXPECT_EQ(e.kind(), HttpErrorKind::cancelled);
                }
            }
        }
    }
}

TEST_F(HttpClientTest, FailuresWithoutAnAnswer)
{
    QTemporaryDir dir;
    const struct
    {
        std::string name;
        std::string url;
        HttpHeaders headers;
        HttpBody body;
        // A refused connection is a connection error. Schemes other than HTTP, a header value with
        // a line break and an upload file that does not exist all come out as `unknown`.
        HttpErrorKind kind;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/", {}, {},
         HttpErrorKind::connectionError},
        {"file scheme", "file:///etc/hostname", {}, {}, HttpErrorKind::unknown},
        {"ftp scheme", "ftp://127.0.0.1/x", {}, {}, HttpErrorKind::unknown},
        {"header injection", server.url("/echo"), {{"X-Bad", "a\r\nInjected: 1"}}, {},
         HttpErrorKind::unknown},
        {"missing upload file", server.url("/echo"), {},
         MultipartForm().addFileFromPath("f", "f.bin", "application/octet-stream",
                                         dir.filePath("missing.bin")),
         HttpErrorKind::unknown},
    };
    HttpClient client;
    for (const auto &c : cases) {
        HttpRequest request;
        // The upload case needs a method that carries a body; the others have none and use GET.
        request.method = std::holds_alternative<MultipartForm>(c.body) ? "POST" : "GET";
        request.path = QString::fromStdString(c.url);
        request.headers = c.headers;
        request.body = c.body;
        const HttpError error = runFailing(client.send(request));
        EXPECT_EQ(error.kind(), c.kind) << c.name << ": " << error.what();
        // No server answered, so there is no response to attach, unlike with `badResponse`.
        EXPECT_FALSE(error.response()) << c.name;
    }
    // The header and upload cases point at the running server, so zero hits show that they failed
    // before a request reached it. A line break let through in the header value would have started
    // a second header on the wire.
    EXPECT_EQ(server.hits(), 0);
}

} // namespace
} // namespace movra::platform
