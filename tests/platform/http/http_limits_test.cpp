#include "tests/platform/http/http_test_helpers.h"
#include "tests/platform/http/loopback_server.h"

#include <QElapsedTimer>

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

// A server that takes the connection but never answers: over TLS the
// handshake never ends (still connecting); over plain HTTP the request is
// out and the answer never comes (receiving).
TEST(HttpLimitsTest, SilentServerHitsTheLimitOfThePhaseItStallsIn)
{
    const struct
    {
        const char *scheme;
        Limits limits;
        HttpErrorKind kind;
    } cases[] = {
        {"https", {150, {}, 5000}, HttpErrorKind::connectTimeout},
        {"http", {5000, 5000, 150}, HttpErrorKind::receiveTimeout},
    };
    for (const auto &c : cases) {
        test::SilentListener silent;
        HttpClient client(withLimits(c.limits));
        QElapsedTimer elapsed;
        elapsed.start();
        const HttpError error = runFailing(client.get(at(silent.port(), c.scheme)));
        EXPECT_EQ(error.kind(), c.kind) << c.scheme << ": " << error.what();
        EXPECT_GE(elapsed.elapsed(), 140) << c.scheme;
        EXPECT_LT(elapsed.elapsed(), 2000) << c.scheme;
    }
}

TEST(HttpLimitsTest, UploadThatStallsHitsTheSendLimit)
{
    test::SilentListener silent; // never reads: the socket buffers fill up
    HttpClient client(withLimits({5000, 200, 5000}));
    HttpRequest request;
    request.method = "POST";
    request.path = at(silent.port(), "http");
    request.body = RawBody{QByteArray(64 * 1024 * 1024, 'x'), "application/octet-stream"};

    const HttpError error = runFailing(client.send(request));
    EXPECT_EQ(error.kind(), HttpErrorKind::sendTimeout) << error.what();
}

TEST(HttpLimitsTest, BodyThatStallsHitsTheReceiveLimit)
{
    test::LoopbackServer server;
    const QString stall = QString::fromStdString(server.url("/stall"));

    HttpClient bytes(withLimits({1000, {}, 150}));
    EXPECT_EQ(runFailing(bytes.get(stall)).kind(), HttpErrorKind::receiveTimeout);

    HttpClient streamed(withLimits({1000, {}, 150}, ResponseType::stream));
    const HttpResponse response = run(streamed.get(stall));
    EXPECT_EQ(run(response.stream->next()), QByteArray("first"));
    try {
        run(response.stream->next());
        ADD_FAILURE() << "the stream did not fail";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
        ASSERT_TRUE(e.response());
        EXPECT_EQ(e.response()->statusCode, 200);
    }
}

TEST(HttpLimitsTest, SteadyBodyLongerThanTheLimitsPasses)
{
    // Thirty chunks 40 ms apart: 1.2 s in all, twice the receive limit, but
    // never near it without data (the gaps stay far below the limit on a
    // loaded machine).
    test::LoopbackServer server;
    QString expected;
    for (int i = 0; i < 30; ++i)
        expected += QStringLiteral("c%1").arg(i);
    for (const ResponseType type : {ResponseType::bytes, ResponseType::stream}) {
        HttpClient client(withLimits({2000, 2000, 600}, type));
        QElapsedTimer took;
        took.start();
        HttpResponse response = run(client.get(QString::fromStdString(server.url("/chunks")),
                                               {{"n", 30}, {"gap", 40}}));
        if (type == ResponseType::stream)
            response.body = run(response.stream->readAll());
        EXPECT_EQ(QString::fromUtf8(response.body), expected);
        EXPECT_GT(took.elapsed(), 600) << "the body took longer than the receive limit";
    }
}

} // namespace
} // namespace movra::platform
