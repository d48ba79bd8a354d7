#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "platform/http/http_error.h"

#include <QFile>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

#include <future>

#include <httplib.h>

namespace movra::test {
namespace {

using platform::HttpError;
using platform::Json;
using tools::StandInRule;

constexpr const char *kServerConfigPath = "bookV2/getAllConfigData";

TEST(StandInRule, RejectsMalformedRules)
{
    // Each entry breaks one thing: no object, no path or an empty one, a wrong type, or a number
    // out of range. A times of 0 is refused because such a rule could never apply, and an empty
    // hold would have no name to release it by.
    const char *bad[] = {
        R"([])",
        R"({"delayMs": 10})",
        R"({"path": ""})",
        R"({"path": "a", "delayMs": "10"})",
        R"({"path": "a", "delayMs": -1})",
        R"({"path": "a", "times": 0})",
        R"({"path": "a", "status": 1000})",
        R"({"path": "a", "msg": 5})",
        R"({"path": "a", "encrypt": 1})",
        R"({"path": "a", "zip": "1"})",
        R"({"path": "a", "hold": ""})",
        R"({"path": "a", "hold": 5})",
    };
    for (const char *text : bad)
        EXPECT_THROW(StandInRule::fromJson(Json::parse(text)), std::invalid_argument) << text;

    // The leading slash is dropped, so "/a/b" and "a/b" name the same rule path. A null msg is
    // kept as a JSON null and differs from a missing msg, while a null zip counts as not set.
    const auto rule = StandInRule::fromJson(Json::parse(R"({"path": "/a/b", "code": 444, "msg": null, "zip": null})"));
    EXPECT_EQ(rule.path, "a/b");
    EXPECT_EQ(rule.code, 444);
    EXPECT_EQ(rule.msg, std::optional(Json(nullptr)));
    EXPECT_EQ(rule.zip, std::nullopt);
}

TEST(StandInPort, APortInUseIsRefused)
{
    tools::StandInOptions options;
    options.dataDir = MOVRA_STAND_IN_DATA_DIR;
    tools::StandInServer first(options);
    // start() returns the port actually bound, and the second server is then told to use exactly
    // that one while the first still listens.
    options.port = first.start();
    tools::StandInServer second(options);
    EXPECT_THROW(second.start(), std::runtime_error);
}

class StandInServerTest : public StandInTest
{
protected:
    // Turns both outcomes of a request into one number. The client reports a refused status by
    // throwing, so the code is read from the error's response; -1 means that no response came at
    // all and cannot be mistaken for an HTTP status.
    int statusOf(const char *path)
    {
        try {
            return await(api().get(path)).statusCode;
        } catch (const HttpError &error) {
            return error.response() ? error.response()->statusCode : -1;
        }
    }
};

TEST_F(StandInServerTest, ServesTheSampleEndpoints)
{
    const std::vector<std::string> expected{"abilityEncryption/getAliNlsAsrToken",
                                            "abilityEncryption/voiceEvaluationParams",
                                            "abilityEncryption/voiceEvaluationResultText",
                                            "abilityEncryption/voiceEvaluationV2",
                                            "abilityEncryption/voiceEvaluationWordParams",
                                            "abilityEncryption/voiceEvaluationWordV2",
                                            "abilityEncryption/voiceTranslate",
                                            "ali-oss/getAliAvatarFileToken",
                                            "ali-oss/getAliFeedBackToken",
                                            "ali-oss/getBookCoverBackToken",
                                            "ali-oss/getBookSearchFileToken",
                                            "app-version/judgeAppBrandUpdate",
                                            "app-version/judgeShowAiFun",
                                            "bookV2/getAllConfigData",
                                            "gallery/ruleText",
                                            "scene/getAiInfo",
                                            "unit/getBookPageSentenceList",
                                            "user/getActivateAddVtData",
                                            "user/getKfMinAppDataV2",
                                            "userAds/getAdsVersion",
                                            "userAds/registerAdsUser"};
    EXPECT_EQ(server->paths(), expected);
    EXPECT_EQ(statusOf("userAds/registerAdsUser"), 200);
    // Only the indexed files are answered, never other files of the folder.
    EXPECT_EQ(statusOf("bookV2/getAllConfigData.json"), 404);
    EXPECT_EQ(statusOf("no/such"), 404);
}

TEST_F(StandInServerTest, ARuleWithTimesAppliesThatOftenAndAnExactPathBeatsTheWildcard)
{
    // The wildcard covers whatever the exact rule does not. The exact rule has two uses: the first
    // and third requests take them and get 500, the request for another path in between takes
    // none, and the fourth falls through to the wildcard's 503.
    rule({{"path", "*"}, {"status", 503}});
    rule({{"path", kServerConfigPath}, {"status", 500}, {"times", 2}});

    EXPECT_EQ(statusOf(kServerConfigPath), 500);
    EXPECT_EQ(statusOf("userAds/getAdsVersion"), 503);
    EXPECT_EQ(statusOf(kServerConfigPath), 500);
    EXPECT_EQ(statusOf(kServerConfigPath), 503);
    server->clearRules();
    EXPECT_EQ(statusOf(kServerConfigPath), 200);
}

// Scripts ask for the calls that matter after a page's pictures came in by
// the hundred: an older API call stays, and the log is filtered by path.
TEST_F(StandInServerTest, ManyPictureRequestsDropNoApiCallAndTheLogFiltersByPath)
{
    EXPECT_EQ(statusOf(kServerConfigPath), 200);
    // More requests than the log keeps for pictures. The two API calls around them must stay first
    // and last, while the picture count ends up above 0 and below 520.
    constexpr int kPictures = 520;
    httplib::Client viewer("127.0.0.1", server->port());
    for (int i = 0; i < kPictures; ++i)
        viewer.Get("/static/image/cover.png");
    EXPECT_EQ(statusOf("userAds/getAdsVersion"), 200);

    const std::vector<tools::ReceivedCall> calls = server->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().path, kServerConfigPath);
    EXPECT_EQ(calls.back().path, "userAds/getAdsVersion");
    const auto pictures = std::count_if(calls.begin(), calls.end(),
                                        [](const auto &call) { return call.path == "static/image/cover.png"; });
    EXPECT_GT(pictures, 0);
    EXPECT_LT(pictures, kPictures);

    // A plain client without the API client's signing and envelope handling, which the control
    // endpoints do not need.
    platform::HttpClient control;
    const auto listed = [&](const QString &query) {
        const Json list = Json::parse(
            await(control.get(QString::fromStdString(server->baseUrl()) + "__stand_in/requests" + query))
                .body.toStdString());
        std::vector<std::string> paths;
        for (const Json &call : list)
            paths.push_back(call.at("path").get<std::string>());
        return paths;
    };
    // Several path parameters widen the filter. The answer follows the order in which the calls
    // arrived, not the order of the query, so the configuration call comes first although it is
    // named second.
    EXPECT_EQ(listed("?path=userAds/getAdsVersion&path=" + QString(kServerConfigPath)),
              (std::vector<std::string>{kServerConfigPath, "userAds/getAdsVersion"}));
    EXPECT_EQ(listed("?path=no/such"), std::vector<std::string>{});
    EXPECT_EQ(listed("").size(), calls.size());
}

// The static host's files may sit one folder down; empty parts, dot parts
// and backslashes are refused.
TEST_F(StandInServerTest, StaticFilesInASubFolderAreServedAndDotPartsRefused)
{
    // Declared before the server that reads from it, so the folder is removed after the server
    // object is gone.
    QTemporaryDir files;
    ASSERT_TRUE(QDir(files.path()).mkpath(QStringLiteral("pdf-demo")));
    QFile picture(files.filePath(QStringLiteral("pdf-demo/one.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("png") == 3);
    picture.close();
    tools::StandInServer statics({.dataDir = MOVRA_STAND_IN_DATA_DIR, .appStaticDir = files.path().toStdString()});
    statics.start();
    httplib::Client viewer("127.0.0.1", statics.port());
    // Gives -1 when no HTTP answer came, so a dropped connection does not pass for a 404.
    const auto status = [&](const char *path) {
        const auto result = viewer.Get(path);
        return result ? result->status : -1;
    };
    EXPECT_EQ(status("/app/static/pdf-demo/one.png"), 200);
    // %2F and %5C are an encoded slash and backslash, so separators that appear after decoding are
    // covered too. The doubled slash would reach the existing picture if it were handed to the
    // file system as it stands.
    for (const char *path : {"/app/static/pdf-demo/", "/app/static/pdf-demo//one.png", "/app/static/.hidden/one.png",
                             "/app/static/pdf-demo/..%2Fone.png", "/app/static/pdf-demo%5Cone.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(status(path), 404);
    }
    statics.stop();
}

// A script holds a request until it has seen what shows meanwhile, then
// releases it; the release lets later requests through until a rule sets
// the hold again, and stopping the server ends a hold.
TEST_F(StandInServerTest, AHeldRequestWaitsUntilTheScriptReleasesIt)
{
    constexpr const char *kCover = "/static/image/cover.png";
    QTemporaryDir images;
    QFile cover(images.filePath("cover.png"));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly) && cover.write("png") == 3);
    cover.close();
    tools::StandInServer held({.dataDir = MOVRA_STAND_IN_DATA_DIR, .imageDir = images.path().toStdString()});
    held.start();
    httplib::Client control("127.0.0.1", held.port());
    // Requests run on their own thread with their own client, because a held request blocks its
    // caller and the test has to go on and release it.
    const auto fetch = [&] {
        return std::async(std::launch::async, [&] {
            httplib::Client viewer("127.0.0.1", held.port());
            const auto result = viewer.Get(kCover);
            return result ? result->status : -1;
        });
    };
    // Asks how many requests wait under the name "cover". A name that is not listed counts as 0,
    // and -1 means the control endpoint did not answer.
    const auto waiting = [&] {
        const auto result = control.Get("/__stand_in/holds");
        return result ? Json::parse(result->body).value("cover", 0) : -1;
    };
    // Logged paths carry no leading slash, so one is added before comparing.
    const auto served = [&] {
        const auto calls = held.calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto &call) { return "/" + call.path == kCover; });
    };
    // A fetch without a rule first shows that the picture is served and logged once; the counts
    // below build on that 1.
    ASSERT_EQ(fetch().get(), 200);
    ASSERT_EQ(served(), 1);

    held.setRule(StandInRule::fromJson(Json{{"path", kCover}, {"hold", "cover"}}));
    auto first = fetch();
    // The request comes from another thread, so its arrival has to be polled for before anything
    // is said about it being held.
    ASSERT_TRUE(runUntil([&] { return waiting() == 1; }, 10'000));
    // Waiting zero seconds only asks for the state: timeout means the request is still open. The
    // log also stays at 1, since a held request is not entered while it waits.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(served(), 1);
    // The release body must name the hold under the key "hold"; another key is answered with 400.
    EXPECT_EQ(control.Post("/__stand_in/release", R"({"name": "cover"})", "application/json")->status, 400);
    EXPECT_EQ(control.Post("/__stand_in/release", R"({"hold": "cover"})", "application/json")->status, 200);
    ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(first.get(), 200);
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(fetch().get(), 200) << "a released hold lets later requests through";

    held.setRule(StandInRule::fromJson(Json{{"path", kCover}, {"hold", "cover"}}));
    auto again = fetch();
    ASSERT_TRUE(runUntil([&] { return waiting() == 1; }, 10'000)) << "a new rule sets the hold again";
    // Only the end of the request is checked, not its status, because the server is going away
    // underneath it.
    held.stop();
    EXPECT_EQ(again.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// The program itself, as the README and the test script start it.
class StandInProgramTest : public StandInTest
{
protected:
    // Runs before the base destructor and ends a program that a failed assertion left running.
    ~StandInProgramTest() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(5000);
        }
    }

    QString startProgram(const QStringList &arguments)
    {
        process.start(MOVRA_STAND_IN_PROGRAM, arguments);
        if (!process.waitForReadyRead(10'000))
            return {};
        const QString port = QString::fromUtf8(process.readLine()).trimmed();
        return "http://127.0.0.1:" + port + "/";
    }

    QProcess process;
};

TEST_F(StandInProgramTest, PrintsItsPortAndTakesRulesFromFlagsAndTheControlEndpoint)
{
    const QString base = startProgram({"--rule", R"({"path":"*","encrypt":true,"zip":0})"});
    ASSERT_FALSE(base.isEmpty()) << process.readAllStandardError().toStdString();
    // Set before the first api() call, so the requests go to the program and not to the server
    // inside this process.
    client = makeClient(base);

    auto response = await(api().get(kServerConfigPath));
    // The raw body still carries the encryption marker the flag's rule asked for; envelopeOf then
    // has to yield readable data from the same response.
    EXPECT_EQ(Json::parse(response.body.toStdString()).at("encrypt"), 2);
    Json envelope = core::ApiHttpClients::envelopeOf(response);
    EXPECT_EQ(envelope.at("data").at("showWordWriting"), "1");

    platform::HttpClient control;
    // The exact path beats the wildcard rule given on the command line, so the next request must
    // throw with a 500.
    await(control.post(base + "__stand_in/rules", Json{{"path", kServerConfigPath}, {"status", 500}}));
    try {
        await(api().get(kServerConfigPath));
        ADD_FAILURE() << "the rule did not apply";
    } catch (const HttpError &error) {
        ASSERT_TRUE(error.response());
        EXPECT_EQ(error.response()->statusCode, 500);
    }
    const Json calls = Json::parse(await(control.get(base + "__stand_in/requests")).body.toStdString());
    // Two API requests were made; the rule posted in between is a control call and is not counted.
    ASSERT_EQ(calls.size(), 2u);
    // The program checked the signature of the first request itself, so the client's signing and
    // the program's check agree.
    EXPECT_TRUE(calls[0].at("signOk").get<bool>());

    client.reset();
    // On Unix this sends SIGTERM. The exit code 0 below requires the program to catch it and shut
    // down normally.
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(StandInProgramTest, RefusesBadArguments)
{
    // A rule without a path, a flag without its value, a data folder that does not exist and an
    // unknown flag.
    for (const QStringList &arguments : {QStringList{"--rule", "{}"}, QStringList{"--port"},
                                         QStringList{"--data", "/nonexistent"}, QStringList{"--bogus", "1"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        process.start(MOVRA_STAND_IN_PROGRAM, arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_NE(process.exitCode(), 0);
        // Callers take the first output line as the port, so a refused start must leave standard
        // output empty.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

} // namespace
} // namespace movra::test
