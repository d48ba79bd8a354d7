/*
 * Runs ArkResponsesClient and SseClient against scripted local servers, then checks the address
 * rules both depend on. A streamed answer passes from server chunks to events to a callback that
 * receives the text so far, and the task ends with the complete text; without streaming, the task
 * alone delivers it. Other tests cover cancelling before and during a stream, a connection that
 * fails, a refused address and an answer that is not finished. Server handlers run outside the
 * test's own thread, so objects they use are declared before the server and outlive it.
 */
#include "core/network/api_http_clients.h"
#include "platform/async/cancel_token.h"
#include "platform/http/http_client.h"
#include "shared/ai/ark_responses_client.h"
#include "shared/ai/service_errors.h"
#include "tests/shared/support/scripted_server.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <chrono>

namespace movra::shared {
namespace {

using platform::CancelToken;
using platform::Json;

// The scripted servers are reached over plain HTTP on loopback, which the policy refuses unless
// this is set.
const OutsideAddressPolicy kLoopback{.allowLoopback = true};

std::string event(const Json &json)
{
    // The empty line after the data ends the event; without it the reader would go on collecting
    // data lines.
    return "data: " + json.dump() + "\n\n";
}

// The smallest response that yields text: an assistant message holding one output_text part. The
// same object is used inside the completion event and as the whole body of an answer that is not
// streamed.
Json completedResponse(const std::string &text)
{
    return {{"id", "r1"},
            {"status", "completed"},
            {"output", {{{"type", "message"}, {"role", "assistant"}, {"content", {{{"type", "output_text"}, {"text", text}}}}}}}};
}

// `stream` decides how the client reads the answer: as events with callbacks, or as a single JSON
// body.
ArkResponseParams params(bool stream)
{
    return ArkResponseParams{.model = QStringLiteral("model-x"),
                             .input = {ArkMessageParams::of(ChatRole::user, QStringLiteral("hello"))},
                             .stream = stream};
}

class ArkResponsesClientTest : public ::testing::Test
{
protected:
    ArkResponsesClient client{core::ApiHttpClients::makeAiClient(false), SseClient::Options{.addressPolicy = kLoopback}};
};

TEST_F(ArkResponsesClientTest, StreamsTheAnswerChunkByChunk)
{
    test::RequestLog log;
    test::ScriptedServer server([&](httplib::Server &s) {
        s.Post("/v3/responses", [&](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            res.set_chunked_content_provider("text/event-stream", [](size_t, httplib::DataSink &sink) {
                // One event cut in the middle of its line, CRLF endings, a comment.
                const std::string parts[] = {
                    ": ping\r\n\r\n",
                    R"(data: {"type":"response.output_text.de)",
                    "lta\",\"delta\":\"Good\"}\r\n\r\n",
                    event({{"type", "response.output_text.delta"}, {"delta", " day"}}),
                    event({{"type", "response.completed"}, {"response", completedResponse("Good day")}}),
                };
                // The pauses make it likely that the pieces arrive separately, so the type cut
                // into "response.output_text.de" and "lta" has to be put together again by the
                // client.
                for (const std::string &part : parts) {
                    sink.write(part.data(), part.size());
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                sink.done();
                return true;
            });
        });
    });

    QStringList deltas;
    const QString text = test::await(client.generate(
        CancelToken(), [&](const QString &soFar) { deltas << soFar; }, params(true), QStringLiteral("tok-1"),
        server.url("/v3/responses")));

    EXPECT_EQ(text, QStringLiteral("Good day"));
    // Each call carries the whole text so far, not the new piece: "Good", then "Good" + " day".
    // The completion event reports the final text once more, which explains the repeated last
    // entry.
    EXPECT_EQ(deltas, QStringList({"Good", "Good day", "Good day"}));
    const auto seen = log.all();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.at("authorization"), "Bearer tok-1");
    EXPECT_EQ(seen[0].headers.at("accept"), "text/event-stream");
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/json");
    // The body is compared with the parameters' own JSON, so this shows that they are sent
    // unchanged; their exact form is tested elsewhere.
    EXPECT_EQ(Json::parse(seen[0].body), params(true).toJson());
}

TEST_F(ArkResponsesClientTest, CancellingHalfwayFailsWithCancellationAndClosesTheConnection)
{
    // Set on a server thread and read by the test, hence atomic.
    std::atomic<bool> clientGone{false};
    test::ScriptedServer server([&](httplib::Server &s) {
        s.Post("/v3/responses", [&](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("text/event-stream", [&](size_t, httplib::DataSink &sink) {
                // Never completes: deltas until the client goes away (bounded).
                const std::string part = event({{"type", "response.output_text.delta"}, {"delta", "x"}});
                // At most 200 rounds of 25 ms, about five seconds, so the handler ends even if the
                // client stays connected.
                for (int i = 0; i < 200; ++i) {
                    // A failed write is how the server learns that the client has gone. It may
                    // take a few rounds after the cancellation to show.
                    if (!sink.write(part.data(), part.size())) {
                        clientGone = true;
                        return false;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
                }
                sink.done();
                return true;
            });
        });
    });

    CancelToken token;
    QStringList deltas;
    auto task = client.generate(
        token,
        [&](const QString &soFar) {
            deltas << soFar;
            // Cancels from inside the callback, while the client is still handling the third
            // delta; that call must be the last one.
            if (deltas.size() == 3)
                token.cancel();
        },
        params(true), QStringLiteral("tok"), server.url("/v3/responses"));

    EXPECT_THROW(test::await(std::move(task)), platform::CancelledError);
    EXPECT_EQ(deltas.size(), 3);
    // The task may fail before the server notices the closed connection, so this waits separately,
    // for up to five seconds.
    EXPECT_TRUE(test::runUntil([&] { return clientGone.load(); }, 5000)) << "the server kept streaming";
    // Counted again after the wait, because a late delta could have arrived during it.
    EXPECT_EQ(deltas.size(), 3) << "no delta after the cancellation";
}

TEST_F(ArkResponsesClientTest, AlreadyCancelledTokenSendsNothing)
{
    CancelToken token;
    token.cancel();
    // The error has to be the cancellation, not one from connecting to the address.
    EXPECT_THROW(test::await(client.generate(token, {}, params(true), QStringLiteral("t"),
                                             QStringLiteral("http://127.0.0.1:9/none"))),
                 platform::CancelledError);
}

TEST_F(ArkResponsesClientTest, CompleteAnswerIsReadWhole)
{
    test::ScriptedServer server([&](httplib::Server &s) {
        s.Post("/done", [&](const httplib::Request &, httplib::Response &res) {
            res.set_content(completedResponse("  Whole answer ").dump(), "application/json");
        });
        s.Post("/unfinished", [&](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"status":"incomplete"})", "application/json");
        });
    });
    // Without streaming the callback stays unused, and the text is trimmed: "  Whole answer "
    // comes back as "Whole answer".
    bool deltaCalled = false;
    EXPECT_EQ(test::await(client.generate(CancelToken(), [&](const QString &) { deltaCalled = true; }, params(false),
                                          QStringLiteral("t"), server.url("/done"))),
              QStringLiteral("Whole answer"));
    EXPECT_FALSE(deltaCalled);
    try {
        test::await(client.generate(CancelToken(), {}, params(false), QStringLiteral("t"), server.url("/unfinished")));
        // Reached only if nothing was thrown. The explicit try block is used because the message
        // is checked too, not just the type.
        ADD_FAILURE() << "an unfinished answer was accepted";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("AI 回复未完成"));
    }
}

TEST(SseClient, TransportFailureCallsErrorThenDoneOnce)
{
    // A port nothing listens on: bind, read the port, stop.
    int port = 0;
    {
        test::ScriptedServer closed([](httplib::Server &) {});
        // Read while the server still exists; the closing brace then stops it and leaves the port
        // without a listener.
        port = closed.port();
    }
    const auto sse = SseClient::create(SseClient::Options{.addressPolicy = kLoopback});
    QStringList calls;
    sse->open("{}", {}, [&](const QString &) { calls << "line"; }, [&] { calls << "done"; },
              [&](std::exception_ptr) { calls << "error"; },
              QString::fromStdString("http://127.0.0.1:" + std::to_string(port) + "/x"));
    // Waiting for "done" is enough, since it is expected last, after the error.
    EXPECT_TRUE(test::runUntil([&] { return calls.contains("done"); }));
    // Nothing can follow: the client lets go of its callbacks before the last two.
    EXPECT_EQ(calls, QStringList({"error", "done"}));
    EXPECT_TRUE(sse->isClosed());
    try {
        // A client serves one request only, even after that request has failed and closed. This
        // misuse is thrown straight from open(), unlike transport errors, which go to the
        // callback.
        sse->open("{}", {}, {}, {}, {}, QStringLiteral("http://127.0.0.1:1/"));
        ADD_FAILURE() << "a second request was accepted";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("SseClient 仅支持一次请求"));
    }
}

TEST(SseClient, RefusedAddressFailsWithoutTraffic)
{
    const auto sse = SseClient::create(SseClient::Options{.addressPolicy = OutsideAddressPolicy{.allowLoopback = false}});
    std::exception_ptr error;
    bool done = false;
    // The refusal arrives through the error callback followed by done, so open() itself returns
    // normally. By the time `done` is true, `error` has been set and can be rethrown.
    sse->open("{}", {}, {}, [&] { done = true; }, [&](std::exception_ptr e) { error = e; },
              QStringLiteral("http://127.0.0.1:9/never"));
    EXPECT_TRUE(test::runUntil([&] { return done; }));
    EXPECT_THROW(std::rethrow_exception(error), StateError);
}

TEST(OutsideAddressPolicy, AcceptsHttpsAndLoopbackOnlyWhenAllowed)
{
    const struct
    {
        const char *address;
        // `strict` is the expected result with loopback forbidden and `develop` with it allowed.
        // Allowing loopback widens only that: plain HTTP to other hosts, other schemes, user names
        // in the address and relative addresses stay refused. Forbidding it refuses loopback even
        // over HTTPS.
        bool strict;
        bool develop;
    } cases[] = {
        {"https://ai.example.com/api/v3/responses", true, true},
        {"https://127.0.0.1:8443/x", false, true},
        {"http://127.0.0.1:8080/x", false, true},
        {"http://localhost/x", false, true},
        {"http://[::1]:81/x", false, true},
        {"http://ai.example.com/x", false, false},
        {"ftp://ai.example.com/x", false, false},
        {"https://user:pw@ai.example.com/x", false, false},
        {"/relative/path", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        const QUrl url(QString::fromLatin1(c.address));
        EXPECT_EQ(OutsideAddressPolicy{.allowLoopback = false}.accepts(url), c.strict) << c.address;
        EXPECT_EQ(OutsideAddressPolicy{.allowLoopback = true}.accepts(url), c.develop) << c.address;
    }
    // accepts() answers with a bool, while check() throws for the same refusal.
    EXPECT_THROW(OutsideAddressPolicy{}.check(QStringLiteral("http://ai.example.com/x")), StateError);
}

} // namespace
} // namespace movra::shared
