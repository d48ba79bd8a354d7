// The language-model client against the in-process stand-in: the
// credential's record in a fake secret store, one fetch for concurrent
// requests, usability at the 30-second edge, the one retry after a 401, and
// the login changing or the caller cancelling while a credential is fetched.

#include "features/spoken/data/repositories/ai_reasoning_service.h"

#include "shared/ai/service_errors.h"

#include "core/network/api_http_clients.h"
#include "core/storage/secure_token_store.h"
#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/secure_store/fake_secret_store.h"
#include "core/auth/login_token_provider.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"
#include "tools/api_stand_in/spoken_stand_in.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::features::spoken {
namespace {

using platform::Json;
using test::await;

const QString kLogin = QStringLiteral("token-lily");
constexpr const char *kTokenPath = "chat/getHuoShanReasoningAIToken";
constexpr const char *kModelPath = "outside/responses";
constexpr const char *kRecordKey = "huo_shan_reasoning_token";
const QString kAnswer = QStringLiteral("Good morning, Lily! Shall we read?");

class AiReasoningServiceTest : public ::testing::Test
{
protected:
    AiReasoningServiceTest()
    {
        server.start();
        // The store is set statically for the whole process, so the destructor has to reset it, or
        // this test's secrets would remain in place for later tests.
        core::SecureTokenStore::setSecretStore(secrets);
    }
    ~AiReasoningServiceTest() override
    {
        server.stop();
        core::SecureTokenStore::resetForTests();
    }

    std::shared_ptr<AiReasoningService> makeService(
        shared::OutsideAddressPolicy policy = shared::OutsideAddressPolicy{.allowLoopback = true})
    {
        return std::make_shared<AiReasoningService>(std::make_shared<AiChatRepository>(test::standInApiClient(server, kLogin)),
                                                    core::ApiHttpClients::makeAiClient(false), kLogin,
                                                    [this] { return current; },
                                                    AiReasoningService::Options{.addressPolicy = policy});
    }

    static std::vector<shared::ArkMessageParams> messages()
    {
        return {shared::ArkMessageParams::of(shared::ChatRole::user, QStringLiteral("hello"))};
    }

    void rule(Json json) { server.setRule(tools::StandInRule::fromJson(json)); }

    std::vector<tools::ReceivedCall> callsTo(const std::string &path) const
    {
        std::vector<tools::ReceivedCall> found;
        for (const tools::ReceivedCall &call : server.calls())
            if (call.path == path)
                found.push_back(call);
        return found;
    }

    // The model's calls: a stream is logged when it has been sent to its end.
    bool modelCallsReach(std::size_t count)
    {
        return test::runUntil([&] { return callsTo(kModelPath).size() >= count; }, 5000);
    }

    std::string baseUrl() const { return server.baseUrl(); }
    // Seconds of the fake clock, which scopedClock has put in place, so the expiry cases can sit
    // exactly on the edge.
    qint64 nowSeconds() const { return clock.epochMs() / 1000; }

    Json credential(qint64 expiresAt, const std::string &token = "cached-token") const
    {
        return Json{{"dashscopeUrl", baseUrl() + kModelPath},
                    {"endModel", "cached-model"},
                    {"token", token},
                    {"expires_at", expiresAt}};
    }

    // Writes the record straight into the store in the service's own layout, an owner digest
    // beside the credential, so a test can plant one without a fetch.
    void seedRecord(const QString &owner, const Json &data)
    {
        secrets->entries()[kRecordKey] = QString::fromStdString(Json{{"owner", owner.toStdString()}, {"data", data}}.dump());
    }

    // nullopt means that nothing is stored. A stored text that is not JSON would throw here, so
    // this is read only after the service has replaced such a text.
    std::optional<Json> record() const
    {
        const auto it = secrets->entries().find(kRecordKey);
        if (it == secrets->entries().end())
            return std::nullopt;
        return Json::parse(it->second.toStdString());
    }

    platform::FakeClock clock;
    // Declared after clock, so it is destroyed first and the fake clock is no longer in place when
    // it goes away.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    bool current = true;
};

// An absent token hashes like the empty text, so a logged-out user has an owner as well and the
// record's check needs no special case.
TEST(AiReasoningOwnerTest, TheOwnerIsTheLowerCaseHexDigestOfTheToken)
{
    // SHA-256 of "" and of "abc".
    EXPECT_EQ(AiReasoningService::ownerOf(std::nullopt),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(AiReasoningService::ownerOf(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST_F(AiReasoningServiceTest, TwoRequestsShareOneFetchAndItsStoredCredential)
{
    const auto service = makeService();
    QStringList streamed;
    auto first = service->generate({}, messages(), false, [&](const QString &text) { streamed << text; });
    // Started before the first request is awaited, while no credential is stored yet. Both need
    // one at the same time, and the single token call below shows that they wait for the same
    // fetch.
    auto second = service->generate({}, messages(), true);

    EXPECT_EQ(await(std::move(first)), kAnswer);
    EXPECT_EQ(await(std::move(second)), kAnswer);
    EXPECT_EQ(callsTo(kTokenPath).size(), 1u);
    ASSERT_FALSE(streamed.isEmpty());
    EXPECT_EQ(streamed.last(), kAnswer) << "the final text comes once more";

    ASSERT_TRUE(modelCallsReach(2));
    const auto calls = callsTo(kModelPath);
    const auto stored = record();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["owner"], service->owner().toStdString());
    // Built from the stored record, so the loop proves that both requests used the very credential
    // that was saved.
    const std::string bearer = "Bearer " + (*stored)["data"]["token"].get<std::string>();
    // The two model calls may be logged in either order, so each check has to hold for both, with
    // the stream flag telling them apart.
    for (const tools::ReceivedCall &call : calls) {
        EXPECT_EQ(call.headers.at("authorization"), bearer);
        const Json body = Json::parse(call.body);
        EXPECT_EQ(body["model"], tools::SpokenStandIn::kModel);
        EXPECT_EQ(body["store"], false);
        EXPECT_EQ(body["input"], Json::array({{{"role", "user"}, {"content", "hello"}}}));
        // The streamed one asks no JSON answer; the whole one does.
        EXPECT_EQ(body.contains("text"), !body["stream"].get<bool>()) << call.body;
    }
}

// A record needs more than 30 seconds left: with 31 it is used, with 30 a new credential is
// fetched. Another login's record is ignored however long it lasts, and a broken text such as
// "{owner" counts as no record and not as an error.
TEST_F(AiReasoningServiceTest, ACachedRecordIsUsedOnlyWhenItIsOursAndUsable)
{
    struct Case
    {
        const char *name;
        bool ours;
        qint64 expiresIn; // seconds from now
        const char *text; // a raw record text instead, when set
        bool used;
    };
    const Case cases[] = {
        {"ends in 31 s", true, 31, nullptr, true},
        {"ends in 30 s", true, 30, nullptr, false},
        {"another login's", false, 3600, nullptr, false},
        {"not JSON", true, 0, "{owner", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so the calls of the case before must go.
        server.clearCalls();
        const auto service = makeService();
        if (c.text)
            secrets->entries()[kRecordKey] = QString::fromUtf8(c.text);
        else
            seedRecord(c.ours ? service->owner() : AiReasoningService::ownerOf(QStringLiteral("token-other")),
                       credential(nowSeconds() + c.expiresIn));

        EXPECT_EQ(await(service->generate({}, messages())), kAnswer);
        // A usable record costs no token call; any other costs exactly one.
        EXPECT_EQ(callsTo(kTokenPath).size(), c.used ? 0u : 1u);
        ASSERT_TRUE(modelCallsReach(1));
        EXPECT_EQ(callsTo(kModelPath).back().headers.at("authorization") == "Bearer cached-token", c.used);
        // A fetch replaces the record with ours.
        const auto stored = record();
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)["owner"], service->owner().toStdString());
        // The stored token is still the planted one only if it was used. Otherwise the fetch has
        // overwritten it, which also covers the record of the other login.
        EXPECT_EQ((*stored)["data"]["token"] == "cached-token", c.used);
    }
}

// Each case spoils one thing, and the service must find it before it stores the credential or
// sends the bearer anywhere. The last case's data is complete, and only the stricter address
// policy turns it down.
TEST_F(AiReasoningServiceTest, AnUnusableCredentialFromTheServerIsRefusedAndNotStored)
{
    const std::string model = baseUrl() + kModelPath;
    // The expiry for the cases whose fault lies elsewhere, so that it is not the reason for the
    // refusal.
    const qint64 later = 4102444800;
    struct Case
    {
        const char *name;
        Json data;
        bool productBuild;
    };
    const Case cases[] = {
        {"no endModel", Json{{"dashscopeUrl", model}, {"token", "t"}, {"expires_at", later}}, false},
        {"empty token", Json{{"dashscopeUrl", model}, {"endModel", "m"}, {"token", ""}, {"expires_at", later}}, false},
        {"no host", Json{{"dashscopeUrl", "outside/responses"}, {"endModel", "m"}, {"token", "t"}, {"expires_at", later}},
         false},
        {"no expiry", Json{{"dashscopeUrl", model}, {"endModel", "m"}, {"token", "t"}}, false},
        {"plain http in a product build", Json{{"dashscopeUrl", model}, {"endModel", "m"}, {"token", "t"}, {"expires_at", later}},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        rule(Json{{"path", kTokenPath}, {"data", c.data}, {"times", 1}});
        const auto service = c.productBuild ? makeService(shared::OutsideAddressPolicy{.allowLoopback = false})
                                            : makeService();
        // Caught by hand and not with EXPECT_THROW, because the message is checked as well as the
        // type.
        try {
            await(service->generate({}, messages()));
            ADD_FAILURE() << "no error";
        } catch (const shared::StateError &error) {
            EXPECT_EQ(error.message(), AiReasoningService::kCredentialUnusable);
        }
        // The store is not cleared between the cases, so this also shows that none of the earlier
        // ones left a record.
        EXPECT_FALSE(record());
        EXPECT_TRUE(callsTo(kModelPath).empty()) << "the bearer went nowhere";
    }
}

TEST_F(AiReasoningServiceTest, A401BeforeAnyTextIsRetriedOnceWithAFreshCredential)
{
    const auto service = makeService();
    // With 3600 seconds left the record looks usable from here, so it is sent without a fetch and
    // only the server's 401 shows that it is not.
    seedRecord(service->owner(), credential(nowSeconds() + 3600, "rejected-token"));
    rule(Json{{"path", kModelPath}, {"status", 401}, {"times", 1}});

    QStringList streamed;
    EXPECT_EQ(await(service->generate({}, messages(), false, [&](const QString &text) { streamed << text; })), kAnswer);
    // The one fetch belongs to the retry, which must not take the rejected credential from the
    // store again.
    EXPECT_EQ(callsTo(kTokenPath).size(), 1u);
    ASSERT_TRUE(modelCallsReach(2));
    const auto calls = callsTo(kModelPath);
    EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer rejected-token");
    EXPECT_EQ(calls[0].status, 401);
    EXPECT_NE(calls[1].headers.at("authorization"), "Bearer rejected-token");
    EXPECT_EQ(streamed.last(), kAnswer);
    // The fresh credential has replaced the rejected one, so the next request does not run into
    // the same 401.
    EXPECT_NE((*record())["data"]["token"], "rejected-token");
}

// With an empty store the first attempt already fetches. A 401 then brings a second fetch and a
// second attempt, two of each, and the second 401 goes to the caller. A 500 is not a matter of the
// credential, so it ends after one of each.
TEST_F(AiReasoningServiceTest, A401OnTheRetryOrAnotherFailureReachesTheCaller)
{
    struct Case
    {
        const char *name;
        int status;
        int times;
        std::size_t attempts;
    };
    const Case cases[] = {{"401 twice", 401, 2, 2}, {"500", 500, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        // The credential stored by the case before would save a fetch and upset the count of token
        // calls.
        secrets->entries().clear();
        rule(Json{{"path", kModelPath}, {"status", c.status}, {"times", c.times}});
        const auto service = makeService();
        try {
            await(service->generate({}, messages(), false, [](const QString &) {}));
            ADD_FAILURE() << "no error";
        } catch (const platform::HttpError &error) {
            ASSERT_TRUE(error.response());
            EXPECT_EQ(error.response()->statusCode, c.status);
        }
        EXPECT_EQ(callsTo(kModelPath).size(), c.attempts) << "never a third";
        EXPECT_EQ(callsTo(kTokenPath).size(), c.attempts);
        // Keeps a rule that was not used up from reaching the next case.
        server.clearRules();
    }
}

// Both cases stop the request at the same point, while its credential is being fetched, but they
// end differently: a changed login is a StateError and a cancel a CancelledError. Neither may
// reach the model.
TEST_F(AiReasoningServiceTest, ALoginChangeOrACancelWhileFetchingEndsTheRequest)
{
    struct Case
    {
        const char *name;
        bool logout;
    };
    for (const Case c : {Case{"logout", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.name);
        server.clearCalls();
        secrets->entries().clear();
        // The logout case leaves this false, and the cancel case after it needs a valid login.
        current = true;
        rule(Json{{"path", kTokenPath}, {"hold", "credential"}, {"times", 1}});
        const auto service = makeService();
        platform::CancelToken cancel;
        auto task = service->generate(cancel, messages());
        // Waits until the fetch is parked at the server. Without this the logout or cancel could
        // come before the fetch had begun and test something else.
        ASSERT_TRUE(test::runUntil([&] { return server.waitingAtHolds()["credential"] == 1; }));
        if (c.logout)
            current = false;
        else
            cancel.cancel();
        // Released only after the change, so the credential arrives for a request that is no
        // longer wanted.
        server.release("credential");

        if (c.logout) {
            try {
                await(std::move(task));
                ADD_FAILURE() << "no error";
            } catch (const shared::StateError &error) {
                EXPECT_EQ(error.message(), AiReasoningService::kLoginChanged);
            }
            EXPECT_FALSE(record()) << "nothing stored for the old login";
            // And nothing more is fetched for it.
            EXPECT_THROW(await(service->generate({}, messages())), shared::StateError);
            // Still the one call from before: the second request was refused before it could
            // fetch.
            EXPECT_EQ(callsTo(kTokenPath).size(), 1u);
        } else {
            EXPECT_THROW(await(std::move(task)), platform::CancelledError);
        }
        EXPECT_TRUE(callsTo(kModelPath).empty());
    }
}

// Since concurrent requests share a fetch, a failed one must be forgotten. If it stayed as the one
// in flight, the second request would get its error again and not make the second token call
// counted here.
TEST_F(AiReasoningServiceTest, AFailedFetchLeavesNoneInFlight)
{
    rule(Json{{"path", kTokenPath}, {"code", 500}, {"msg", "busy"}, {"times", 1}});
    const auto service = makeService();
    EXPECT_ANY_THROW(await(service->generate({}, messages())));
    EXPECT_EQ(await(service->generate({}, messages())), kAnswer);
    EXPECT_EQ(callsTo(kTokenPath).size(), 2u);
}

// A login state whose token the test sets.
class TokenAuth : public core::AuthNotifier
{
public:
    core::AuthState build(platform::Ref &) override { return core::AuthState::loggedOut(); }
    // The logged-in flag follows from the token, so become(std::nullopt) is a logout. The domain
    // can change on its own while the token stays the same.
    void become(std::optional<QString> token, std::optional<QString> domainId = std::nullopt)
    {
        core::AuthState next;
        next.isLoggedIn = token.has_value();
        next.token = std::move(token);
        next.domainId = std::move(domainId);
        setState(next);
    }
};

TEST_F(AiReasoningServiceTest, ANewLoginTokenBringsANewServiceAndRetiresTheOld)
{
    platform::Container container{{.overrides = {
        core::authProvider.overrideWith([] { return std::make_unique<TokenAuth>(); }),
        core::apiHttpClientProvider.overrideWithValue(test::standInApiClient(server, kLogin)),
        core::aiHttpClientProvider.overrideWithValue(core::ApiHttpClients::makeAiClient(false)),
    }}};
    // The cast holds because the override above builds a TokenAuth.
    auto &auth = static_cast<TokenAuth &>(container.read(core::authProvider.notifier()));
    // Kept to the end of the test, so the provider has a listener throughout the login changes.
    const auto watching = container.listen(aiReasoningServiceProvider, [](const auto &) {});
    auth.become(kLogin, QStringLiteral("sd-1"));
    const auto first = container.read(aiReasoningServiceProvider);
    EXPECT_EQ(first->owner(), AiReasoningService::ownerOf(kLogin));

    auth.become(kLogin, QStringLiteral("sd-2"));
    // Only the domain has changed, from sd-1 to sd-2, so the very same service must come back; a
    // new one would lose the state it holds.
    EXPECT_EQ(container.read(aiReasoningServiceProvider), first) << "only the token counts";

    auth.become(std::nullopt);
    const auto loggedOut = container.read(aiReasoningServiceProvider);
    // Logging out also gives a service, a new one whose owner is the digest of the absent token.
    EXPECT_NE(loggedOut, first);
    EXPECT_EQ(loggedOut->owner(), AiReasoningService::ownerOf(std::nullopt));
    try {
        // first still holds the old service, as a caller in the middle of its work might. It must
        // refuse by itself, because the provider moving on does not destroy it.
        await(first->generate({}, messages()));
        ADD_FAILURE() << "the old login's service still works";
    } catch (const shared::StateError &error) {
        EXPECT_EQ(error.message(), AiReasoningService::kLoginChanged);
    }
    // No request got as far as a fetch, so the retired service is refused before it calls the
    // server.
    EXPECT_TRUE(callsTo(kTokenPath).empty());
}

} // namespace
} // namespace movra::features::spoken
