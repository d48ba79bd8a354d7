#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/current_account_provider.h"
#include "core/auth/disk_cache_registry.h"
#include "core/config/all_config_bean.h"
#include "core/network/data_response.h"
#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/async/async.h"
#include "platform/http/http_error.h"


namespace movra::test {
namespace {

using core::AllConfigBean;
using core::DataResponse;
using platform::HttpError;
using platform::HttpErrorKind;
using platform::HttpResponse;
using platform::Json;
using namespace std::chrono_literals;

constexpr const char *kConfigPath = "bookV2/getAllConfigData";

AllConfigBean sampleSwitches()
{
    AllConfigBean bean;
    bean.showCustomizeKeyboard = "1";
    bean.showIndexPk = "1";
    bean.showReadBookChangeButton = "0";
    bean.showWordWriting = "1";
    bean.useVideoMode = "0";
    bean.wordSpellSpeed = "1";
    return bean;
}

// The error the task ended with; fails the test when it succeeded.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    // Catches everything and returns the exception itself, so that a test can rethrow it for typed
    // checks and also hand the same object to the helpers that ask whether the user was already
    // told.
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "the request succeeded";
    return nullptr;
}

class ApiClientStandInTest : public StandInTest
{
protected:
    // Goes through both steps of reading an answer: envelopeOf() yields the envelope, decrypted
    // where needed, and fromJson() takes the data out or throws for a failing code.
    AllConfigBean getSwitches()
    {
        HttpResponse response = await(api().get(kConfigPath));
        Json envelope = core::ApiHttpClients::envelopeOf(response);
        return DataResponse<AllConfigBean>::fromJson(envelope).data;
    }
    tools::ReceivedCall lastCall() const
    {
        const auto calls = server->calls();
        // back() on an empty vector is undefined, and gtest's ASSERT macros cannot be used in a
        // function that returns a value, hence the exception.
        if (calls.empty())
            throw std::runtime_error("no request reached the stand-in");
        return calls.back();
    }
};

TEST_F(ApiClientStandInTest, SignedGetAndPostSucceedLoggedOutAndIn)
{
    EXPECT_EQ(getSwitches(), sampleSwitches());
    // Must run before login(): it shows that a logged-out request carries no token header at all,
    // not an empty one.
    EXPECT_FALSE(lastCall().headers.contains("token"));

    login("d-1", "tok-1");
    EXPECT_EQ(getSwitches(), sampleSwitches());
    // A non-const copy, because looking up headers with [] needs a modifiable map. The names are
    // looked up in lower case.
    auto call = lastCall();
    EXPECT_TRUE(call.signOk);
    EXPECT_EQ(call.headers["token"], "tok-1");
    EXPECT_EQ(call.headers["domainid"], "d-1");

    const Json body = {{"appVersionName", "8.0.5"}, {"appVersionCode", "805"}, {"phoneType", 3}, {"brand", "vov"}};
    HttpResponse response = await(api().post("app-version/judgeShowAiFun", body));
    Json envelope = core::ApiHttpClients::envelopeOf(response);
    EXPECT_EQ(envelope.at("data"), 2);
    call = lastCall();
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(Json::parse(call.body).at("domainId"), "d-1"); // injected into the body

    // A switch applies from the very next request.
    login("d-2", "tok-2");
    getSwitches();
    EXPECT_EQ(lastCall().headers["token"], "tok-2");
    EXPECT_EQ(lastCall().headers["domainid"], "d-2");
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ApiClientStandInTest, QueryTextAndMultipartFormsAreSignedAlike)
{
    login("d-1", "tok");
    // The values mix a space, a slash, non-ASCII text, "~", "*", a number and a bool; client and
    // server must turn each into the same text or the signature does not match.
    await(api().get("userAds/getAdsVersion", {{"oaId", "a b/中~*"}, {"n", 12}, {"flag", true}}));
    EXPECT_TRUE(lastCall().signOk);

    platform::MultipartForm form;
    form.addField("note", "x y").addFile("file", "a.txt", "text/plain", "hello");
    platform::HttpRequest request;
    request.method = "POST";
    request.path = "userAds/registerAdsUser";
    request.body = form;
    await(api().send(request));
    EXPECT_TRUE(lastCall().signOk);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // domainId was never added by the test: the client put it in front of "note". The file part is
    // not among the recorded fields.
    EXPECT_EQ(lastCall().formFields, (Fields{{"domainId", "d-1"}, {"note", "x y"}}));
}

TEST_F(ApiClientStandInTest, EncryptedPayloadsArriveDecrypted)
{
    struct Case
    {
        const char *name;
        Json zip; // null: no "zip" key
    };
    // A null zip makes the rule produce an answer without the "zip" key, which the contains()
    // check below confirms.
    const Case cases[] = {{"zip 1", 1}, {"gzip", 0}, {"no zip key", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rule({{"path", kConfigPath}, {"encrypt", true}, {"zip", c.zip}});
        HttpResponse response = await(api().get(kConfigPath));
        // response.body still holds the envelope as it was sent. Checking it first proves that the
        // data really travelled as encrypted text before envelopeOf() decrypts it.
        const Json raw = Json::parse(response.body.toStdString());
        EXPECT_EQ(raw.at("encrypt"), 2);
        EXPECT_TRUE(raw.at("data").is_string());
        EXPECT_EQ(raw.contains("zip"), !c.zip.is_null());
        Json envelope = core::ApiHttpClients::envelopeOf(response);
        EXPECT_EQ(DataResponse<AllConfigBean>::fromJson(envelope).data, sampleSwitches());
    }
}

TEST_F(ApiClientStandInTest, AWrongSigningConstantIsRefused)
{
    login("d-1", "tok");
    // Same server and same login as usual; only the signing constant differs, so the 403 can come
    // from nothing else.
    client = makeClient(QString::fromStdString(server->baseUrl()), "wrong0constant0abc");

    const auto error = failureOf(api().get(kConfigPath));
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        EXPECT_EQ(http.kind(), HttpErrorKind::badResponse);
        ASSERT_TRUE(http.response());
        EXPECT_EQ(http.response()->statusCode, 403);
        EXPECT_EQ(Json::parse(http.response()->body.toStdString()).at("code"), 403);
    }
    EXPECT_FALSE(lastCall().signOk);
    EXPECT_TRUE(container.read(core::authProvider).isLoggedIn); // a refusal is no expiry
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ApiClientStandInTest, AnExpiredLoginSignsOutToastsAndGoesHome)
{
    struct Case
    {
        const char *name;
        std::optional<Json> msg; // none: no "msg" key
        QStringList toasts;
    };
    // A missing and a null message both fall back to the default text. An empty string counts as a
    // message and shows no toast.
    const Case cases[] = {
        {"server message", Json("账号已在别处登录"), {"账号已在别处登录"}},
        {"no message", std::nullopt, {"登录已失效"}},
        {"null message", Json(nullptr), {"登录已失效"}},
        {"empty message", Json(""), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left a toast, a navigation and a signed-out state behind, so each
        // round clears the first two and logs in again.
        core::AppToast::resetForTests();
        locations.clear();
        login("d-1", "tok");
        core::AppStorage::setString("current_book", "book");
        core::AppStorage::setString("privacy_agreed", "kept");
        Json expire = {{"path", kConfigPath}, {"code", 444}, {"times", 1}};
        if (c.msg)
            expire["msg"] = *c.msg;
        rule(expire);

        // The 444 arrives in a response that get() returns normally; the exception comes only from
        // fromJson().
        HttpResponse response = await(api().get(kConfigPath));
        Json envelope = core::ApiHttpClients::envelopeOf(response);
        try {
            DataResponse<AllConfigBean>::fromJson(envelope);
            ADD_FAILURE() << "a 444 envelope was accepted";
        } catch (const core::ResponseError &error) {
            EXPECT_EQ(error.code(), 444);
        }

        EXPECT_EQ(container.read(core::authProvider), core::AuthState::loggedOut());
        EXPECT_EQ(container.read(core::userProvider), std::nullopt);
        EXPECT_EQ(stores.secret(), std::nullopt);
        // Signing out clears the stored book but keeps the privacy consent.
        EXPECT_FALSE(core::AppStorage::containsKey("current_book"));
        EXPECT_TRUE(core::AppStorage::containsKey("privacy_agreed"));
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(locations, QStringList{"/wordbook"});
    }
}

TEST_F(ApiClientStandInTest, TwoExpiriesAtOnceSignOutOnce)
{
    login("d-1", "tok");
    int signOuts = 0;
    // A slow cache keeps the first sign-out running while the second 444 arrives.
    core::DiskCacheRegistry::set(core::DiskCacheRegistry::kAudioCache, [&signOuts]() -> QCoro::Task<void> {
        ++signOuts;
        co_await platform::sleep(300ms);
    });
    // There is no "times" here, so the rule answers both requests, whatever their path.
    rule({{"path", "*"}, {"code", 444}, {"msg", "登录已失效"}});

    // A QCoro task starts running when it is created, so both requests are under way before the
    // first await.
    auto first = api().get(kConfigPath);
    auto second = api().post("app-version/judgeShowAiFun", Json::object());
    await(std::move(first));
    await(std::move(second));
    // The registered callback refers to the local signOuts and would outlive it in the registry.
    core::DiskCacheRegistry::resetForTests();

    EXPECT_EQ(server->calls().size(), 2u);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(toasts(), QStringList{"登录已失效"});
    EXPECT_EQ(locations, QStringList{"/wordbook"});
    EXPECT_FALSE(container.read(core::authProvider).isLoggedIn);
}

TEST_F(ApiClientStandInTest, AnExpiryForAnOlderLoginLeavesTheCurrentOne)
{
    login("d-1", "tok-old");
    // The 300 ms delay holds the 444 back long enough for the second login to happen while the
    // first request is still open.
    rule({{"path", kConfigPath}, {"code", 444}, {"delayMs", 300}, {"times", 1}});
    auto stale = api().get(kConfigPath);
    ASSERT_TRUE(runUntil([this] { return server->arrivals() == 1; })); // signed with the old token
    login("d-2", "tok-new");
    // Awaiting the response does not throw, because its envelope is never parsed here.
    await(std::move(stale));

    EXPECT_EQ(container.read(core::currentAccountProvider), std::optional<QString>("d-2"));
    EXPECT_TRUE(locations.isEmpty());
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ApiClientStandInTest, AConnectionRefusedToastsOnceAndMarksTheError)
{
    // The address is read while the server runs. After stop() nobody listens on that port, so the
    // connection is refused.
    const std::string base = server->baseUrl();
    server->stop();
    client = makeClient(QString::fromStdString(base));

    const auto error = failureOf(api().get(kConfigPath));
    // std::rethrow_exception() needs a non-null pointer, and failureOf() returns null when the
    // request succeeded.
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        EXPECT_EQ(http.kind(), HttpErrorKind::connectionError);
    }
    EXPECT_EQ(toasts(), QStringList{"网络异常，请检查您的网络"});
    // The mark tells a caller that the toast has already been shown for this very error.
    EXPECT_TRUE(core::wasNetworkErrorNotified(error));
    EXPECT_EQ(core::userFacingErrorMessage(error), "网络异常");
}

TEST_F(ApiClientStandInTest, ATimeoutReadsAsNetworkErrorWithoutToast)
{
    platform::FakeClock clock;
    // Installed before the request starts, so that the request's limits are timed by the fake
    // clock. runUntil() measures real time and is not affected.
    platform::ScopedClock scoped(clock);
    rule({{"path", kConfigPath}, {"delayMs", 60'000}});

    auto pending = api().get(kConfigPath);
    ASSERT_TRUE(runUntil([this] { return server->arrivals() == 1; }));
    // One millisecond past the 15 s limit, while the server's answer is held back for 60 s. The
    // request has already reached the server, so its limit is running.
    clock.advance(15'001ms);
    const auto error = failureOf(std::move(pending));
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        // Nothing at all came back: the client counts that against its
        // connect limit; both limits are 15 s and read alike.
        EXPECT_TRUE(http.kind() == HttpErrorKind::receiveTimeout || http.kind() == HttpErrorKind::connectTimeout)
            << platform::httpErrorKindName(http.kind());
    }
    EXPECT_TRUE(toasts().isEmpty());
    // Unlike a refused connection, a timeout is neither toasted nor marked, although its
    // user-facing text is the same.
    EXPECT_FALSE(core::wasNetworkErrorNotified(error));
    EXPECT_EQ(core::userFacingErrorMessage(error), "网络异常");
}

} // namespace
} // namespace movra::test
