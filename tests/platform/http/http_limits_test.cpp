#include "tests/platform/http/http_test_helpers.h"
#include "tests/platform/http/loopback_server.h"
#include "tests/support/watched_clock.h"


#include <gtest/gtest.h>

namespace movra::platform {
namespace {

using test::run;
using test::runFailing;

QString at(int port, const char *scheme, const char *path = "/")
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(QLatin1String(scheme)).arg(port).arg(QLatin1String(path));
}

struct Limits
{
    std::optional<int> connect, send, receive;
};

HttpClientOptions withLimits(Limits limits, ResponseType type = ResponseType::bytes)
{
    HttpClientOptions options;
    auto ms = [](std::optional<int> v) { return v ? std::optional<Millis>(Millis(*v)) : std::nullopt; };
    options.connectTimeout = ms(limits.connect);
    options.sendTimeout = ms(limits.send);
    options.receiveTimeout = ms(limits.receive);
    options.responseType = type;
    return options;
}

// The limits run on the process clock: a watched fake clock shows when the
// transfer armed the limit of the phase it is in, and moves time past it.
class HttpLimitsTest : public ::testing::Test
{
protected:
    // Waits until the first pending timer is a limit of `limit` just armed.
    bool armed(int limit, int timeoutMs = 10'000)
    {
        return test::runUntil([&] { return clock.nextDueIn() == Millis(limit); }, timeoutMs);
    }

    test::WatchedClock clock;
    ScopedClock scoped{clock};
};

QCoro::Task<QByteArray> bodyOf(HttpClient &client, QString url)
{
    HttpResponse response = co_await client.get(url);
    if (response.stream)
        response.body = co_await response.stream->readAll();
    co_return response.body;
}

// A server that takes the connection but never answers: over TLS the
// handshake never ends (still connecting); over plain HTTP the request is
// out and the answer never comes (receiving). The other phase's limit is the
// shorter one, so a transfer in the wrong phase fails with the wrong kind.
TEST_F(HttpLimitsTest, SilentServerHitsTheLimitOfThePhaseItStallsIn)
{
    const struct
    {
        const char *scheme;
        Limits limits;
        HttpErrorKind kind;
    } cases[] = {
        {"https", {150, {}, 100}, HttpErrorKind::connectTimeout},
        {"http", {5000, 5000, 150}, HttpErrorKind::receiveTimeout},
    };
    for (const auto &c : cases) {
        test::SilentListener silent;
        HttpClient client(withLimits(c.limits));
        auto request = client.get(at(silent.port(), c.scheme));
        ASSERT_TRUE(armed(150)) << c.scheme;
        clock.advance(Millis(149));
        EXPECT_EQ(clock.nextDueIn(), Millis(1)) << c.scheme << ": the limit fell due early";
        clock.advance(Millis(1));
        const HttpError error = runFailing(std::move(request));
        EXPECT_EQ(error.kind(), c.kind) << c.scheme << ": " << error.what();
    }
}

TEST_F(HttpLimitsTest, UploadThatStallsHitsTheSendLimit)
{
    test::SilentListener silent; // never reads: the socket buffers fill up
    HttpClient client(withLimits({5000, 200, 100'000}));
    HttpRequest request;
    request.method = "POST";
    request.path = at(silent.port(), "http");
    request.body = RawBody{QByteArray(64 * 1024 * 1024, 'x'), "application/octet-stream"};

    auto sending = client.send(request);
    ASSERT_TRUE(armed(200));
    clock.advance(Millis(200));
    const HttpError error = runFailing(std::move(sending));
    EXPECT_EQ(error.kind(), HttpErrorKind::sendTimeout) << error.what();
}

TEST_F(HttpLimitsTest, BodyThatStallsHitsTheReceiveLimit)
{
    test::LoopbackServer server;
    const QString stall = QString::fromStdString(server.url("/stall"));

    HttpClient bytes(withLimits({1000, {}, 150}));
    auto whole = bytes.get(stall);
    ASSERT_TRUE(armed(150));
    clock.advance(Millis(150));
    EXPECT_EQ(runFailing(std::move(whole)).kind(), HttpErrorKind::receiveTimeout);

    HttpClient streamed(withLimits({1000, {}, 150}, ResponseType::stream));
    const HttpResponse response = run(streamed.get(stall));
    EXPECT_EQ(run(response.stream->next()), QByteArray("first"));
    auto rest = response.stream->next();
    ASSERT_TRUE(armed(150));
    clock.advance(Millis(150));
    try {
        run(std::move(rest));
        ADD_FAILURE() << "the stream did not fail";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
        ASSERT_TRUE(e.response());
        EXPECT_EQ(e.response()->statusCode, 200);
    }
}

TEST_F(HttpLimitsTest, SteadyBodyLongerThanTheLimitsPasses)
{
    // Each chunk comes just before the receive limit would end: the body
    // takes many times the limit, but never the limit without data.
    const int chunks = 5;
    const int limit = 600;
    QByteArray expected;
    for (int i = 0; i < chunks; ++i)
        expected += "c" + QByteArray::number(i);
    for (const ResponseType type : {ResponseType::bytes, ResponseType::stream}) {
        SCOPED_TRACE(int(type));
        test::LoopbackServer server;
        HttpClient client(withLimits({2000, 2000, limit}, type));
        auto body = bodyOf(client, QString::fromStdString(server.url("/chunks?n=5")));
        for (int i = 0; i < chunks; ++i) {
            ASSERT_TRUE(armed(limit)) << "no fresh limit before chunk " << i;
            clock.advance(Millis(limit - 1));
            server.sendNextChunk();
        }
        EXPECT_EQ(run(std::move(body)), expected);
    }
}

} // namespace
} // namespace movra::platform
