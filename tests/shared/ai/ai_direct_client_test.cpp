/*
 * Sends requests through AiDirectClient to a scripted local server and checks both directions: the
 * token and body that go out, and the answer bean or exception that comes back. The fixture gives
 * each path of the server one form of answer, so a test picks its case by the address it posts to.
 * An interceptor on the shared HTTP client keeps the outgoing Authorization header, and the last
 * test covers the JSON form of the beans without any network.
 */
#include "core/network/api_http_clients.h"
#include "platform/http/http_client.h"
#include "platform/http/http_interceptor.h"
#include "shared/ai/ai_direct_client.h"
#include "shared/ai/service_errors.h"
#include "tests/shared/support/scripted_server.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using platform::Json;

// Keeps the Authorization header as it leaves our client.
class HeaderRecorder : public platform::HttpInterceptor
{
public:
    QByteArray authorization;
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        // Overwritten by each request, so it holds the latest header. Returning nullopt supplies
        // no response of its own, and the request goes on to the server.
        authorization = request.headers.value("Authorization");
        co_return std::nullopt;
    }
};

class AiDirectClientTest : public ::testing::Test
{
protected:
    AiDirectClientTest()
    {
        // The recorder is added after `client` has been built with the same `http`, and must still
        // see its requests.
        http->addInterceptor(recorder);
    }

    std::shared_ptr<platform::HttpClient> http = core::ApiHttpClients::makeAiClient(false);
    std::shared_ptr<HeaderRecorder> recorder = std::make_shared<HeaderRecorder>();
    AiDirectClient client{http, OutsideAddressPolicy{.allowLoopback = true}};
    // Declared before `server`, whose handler writes to it: members are destroyed in reverse
    // order, so the log outlives the server.
    test::RequestLog log;
    test::ScriptedServer server{[this](httplib::Server &s) {
        s.Post("/text-only", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            res.set_content(R"({"output":{"text":"主语是 I","sessionId":"s-9"},"requestId":"q1"})", "application/json");
        });
        s.Post("/as-json-text", [](const httplib::Request &, httplib::Response &res) {
            // Encoded twice: the object is dumped to text, and that text is dumped again as a JSON
            // string. The client has to decode the body once to get a string and once more to get
            // the object.
            const Json inner = {{"output", {{"choices", {{{"finishReason", "stop"}, {"message", {{"role", "assistant"}, {"content", "ok"}}}}}}}}};
            res.set_content(Json(inner.dump()).dump(), "text/plain");
        });
        s.Post("/list", [](const httplib::Request &, httplib::Response &res) { res.set_content("[1]", "application/json"); });
        s.Post("/wrong-type", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"output":{"text":12}})", "application/json");
        });
    }};
};

TEST_F(AiDirectClientTest, ReadsTextAndSessionWithoutChoices)
{
    const Json body = {{"input", {{"prompt", "I like it"}}}, {"parameters", Json::object()}, {"debug", Json::object()}};
    const AiDirectResponseBean answer =
        test::await(client.post(body, QStringLiteral("tok-7"), server.url("/text-only")));
    // Stops the test here if there is no output, as the lines below dereference it.
    ASSERT_TRUE(answer.output);
    EXPECT_EQ(answer.output->text, QStringLiteral("主语是 I"));
    EXPECT_EQ(answer.output->sessionId, QStringLiteral("s-9"));
    EXPECT_FALSE(answer.output->choices);
    EXPECT_EQ(answer.requestId, QStringLiteral("q1"));
    const auto seen = log.all();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.at("authorization"), "Bearer tok-7");
    EXPECT_EQ(Json::parse(seen[0].body), body);
}

TEST_F(AiDirectClientTest, DecodesAnAnswerDeliveredAsJsonText)
{
    const AiDirectResponseBean answer = test::await(client.post(Json::object(), {}, server.url("/as-json-text")));
    ASSERT_TRUE(answer.output && answer.output->choices);
    ASSERT_EQ(answer.output->choices->size(), 1u);
    EXPECT_EQ(answer.output->choices->at(0).message->content, QStringLiteral("ok"));
    // Checked at the recorder and not at the server, because HTTP does not count white space at
    // the end of a header value as part of it.
    EXPECT_EQ(recorder->authorization, QByteArray("Bearer ")) << "an empty token still sends the scheme";
}

TEST_F(AiDirectClientTest, RejectsAnswersOfTheWrongForm)
{
    // A valid JSON list fails as a whole with FormatError, while an object of the right shape with
    // a number for its text fails with JsonTypeError.
    EXPECT_THROW(test::await(client.post(Json::object(), {}, server.url("/list"))), FormatError);
    EXPECT_THROW(test::await(client.post(Json::object(), {}, server.url("/wrong-type"))), platform::JsonTypeError);
}

TEST(AiDirectResponseBean, WritesKeysInOrderWithNullForAbsentParts)
{
    // Comparing the exact text fixes the key order and shows that absent parts are written as null
    // and not left out.
    EXPECT_EQ(AiDirectResponseBean{}.toJson().dump(), R"({"output":null,"requestId":null})");
    const AiDirectOutputBean output{.text = QStringLiteral("t")};
    EXPECT_EQ(output.toJson().dump(), R"({"choices":null,"text":"t","sessionId":null})");
}

} // namespace
} // namespace movra::shared
