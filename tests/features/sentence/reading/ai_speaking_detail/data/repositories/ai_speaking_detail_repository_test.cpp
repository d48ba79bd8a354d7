// The scenes' requests over the scripted client (verb, path, query and body
// of each operation; the empty "sceneId"; the multipart "file"), the replies
// read strictly, and the sentence voice streamed into a file over a local
// server (a broken transfer leaves no file).

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "core/network/response_error.h"
#include "platform/http/http_client.h"
#include "platform/http/http_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/shared/support/scripted_server.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;
using test::await;

// Wraps the data in a successful envelope. Tests of a refusal write their envelope out instead,
// with code 500 or 401.
Json sceneEnvelope(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// Each operation runs on a client and a repository of its own, so the check for a single request
// cannot pick up one left by the case before.
TEST(AiSpeakingDetailRepositoryTest, EveryOperationSendsItsRequest)
{
    using R = AiSpeakingDetailRepository;
    // The url is relative and carries the query, so a parameter that is missing and one that is
    // sent empty can be told apart. The body is null for the GET cases and for the recognition
    // token, which is a POST.
    struct Case
    {
        const char *name;
        std::function<void(R &)> call;
        const char *method;
        const char *url;
        const char *body;
    };
    // The two token calls treat a missing value differently. Without an application the appId
    // parameter is left out entirely, while the chat token still sends "sceneId=" with nothing
    // after it.
    const std::vector<Case> cases = {
        {"index", [](R &r) { r.getSceneIndexListV2(); }, "GET", "scene/sceneIndexListV2", nullptr},
        {"scene detail", [](R &r) { r.getSceneDetail(201); }, "GET", "scene/sceneDetail?sceneId=201", nullptr},
        {"sentences", [](R &r) { r.getSceneBookSentenceList(9101); }, "GET",
         "scene/sceneBookSentenceList?bookId=9101", nullptr},
        {"words", [](R &r) { r.loadSceneBookWordList(9101); }, "POST", "sceneBook/loadSceneBookWordList",
         R"({"bookId":9101})"},
        {"bot token", [](R &r) { r.getTempAIBotToken(QStringLiteral("app-7")); }, "GET",
         "chat/getTempAIBotToken?appId=app-7", nullptr},
        {"bot token without an application", [](R &r) { r.getTempAIBotToken(std::nullopt); }, "GET",
         "chat/getTempAIBotToken", nullptr},
        {"chat token, the scene empty", [](R &r) { r.getTempAIToken(); }, "GET", "chat/getTempAIToken?sceneId=",
         nullptr},
        {"translation", [](R &r) { r.textTranslate(QStringLiteral("你好")); }, "POST",
         "abilityEncryption/textTranslate", R"({"text":"你好"})"},
        {"preview", [](R &r) { r.getBookPdfPreviewImg(9101, 0); }, "POST", "exportWordPdf/getBookPdfPreviewImg",
         R"({"bookId":9101,"catalogueId":0})"},
        {"export", [](R &r) { r.createSceneBookPagePdfUrl(9101); }, "POST", "exportWordPdf/createSceneBookPagePdfUrl",
         R"({"bookId":9101})"},
        {"recognition token", [](R &r) { r.getAliNlsAsrToken(); }, "POST", "abilityEncryption/getAliNlsAsrToken",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        // One reply serves all the operations although it does not suit each of them; the preview,
        // for one, expects text as its data. That does not matter here, because the calls drop
        // their tasks without awaiting them and the outcome is never looked at.
        api.api->replies = {sceneEnvelope(Json::object())};
        R repository(api.client);
        c.call(repository);
        wordbook::test_support::expectOneRequest(api, c.method, c.url, c.body);
    }
}

TEST(AiSpeakingDetailRepositoryTest, TheRecordingGoesAsTheFormsFileAndEitherReplyFormIsRead)
{
    QTemporaryDir folder;
    const QString recording = folder.filePath(QStringLiteral("take.wav"));
    {
        // The inner scope closes the file, so its bytes are on disk before the repository opens it
        // by its path.
        QFile file(recording);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF-recording");
    }
    // Json built from a raw string is a JSON string, not a parsed object. In the second reply the
    // data is a text holding the bean, in the third the whole envelope is a text, and each must
    // give the same message and grammar flag as the plain object.
    const std::vector<std::pair<const char *, Json>> replies = {
        {"an object", sceneEnvelope(Json{{"message", "hello"}, {"needCheckGrammar", 1}})},
        {"the bean as text", sceneEnvelope(Json(R"({"message":"hello","needCheckGrammar":1})"))},
        {"the envelope as text", Json(R"({"code":200,"msg":"ok","data":{"message":"hello","needCheckGrammar":1}})")},
    };
    for (const auto &[name, reply] : replies) {
        SCOPED_TRACE(name);
        test::ScriptedClient api;
        api.api->replies = {reply};
        AiSpeakingDetailRepository repository(api.client);
        const auto answer = await(repository.voiceTranslateEnglish(recording));
        EXPECT_EQ(answer.data.message, QStringLiteral("hello"));
        EXPECT_EQ(answer.data.needCheckGrammar, 1);
        // Reading a text form must not cost another request; the recording is sent once whichever
        // form comes back.
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().method, "POST");
        EXPECT_EQ(api.last().path, QStringLiteral("abilityEnglish/voiceTranslate"));
        const platform::MultipartForm *form = api.last().multipartBody();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->parts().size(), 1u);
        // A part is either a File or a Field. get_if gives null for the wrong kind, so a recording
        // sent as a plain field stops at the assertion below.
        const auto *file = std::get_if<platform::MultipartForm::File>(&form->parts().front());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->name, QStringLiteral("file"));
        // The form carries the last component of the path and not the temporary folder in front of
        // it.
        EXPECT_EQ(file->fileName, QStringLiteral("take.wav"));
    }

    test::ScriptedClient refused;
    // The data is null here, so the envelope's code has to be checked before the bean is read;
    // otherwise this would end in a type error and the server's message would be lost.
    refused.api->replies = {Json{{"code", 500}, {"msg", "识别失败"}, {"data", nullptr}}};
    AiSpeakingDetailRepository repository(refused.client);
    EXPECT_THROW(await(repository.voiceTranslateEnglish(recording)), core::ResponseError);
}

// One repository serves the whole test. The reply is set afresh before each call and each call is
// awaited, so a reply always meets the call written under it.
TEST(AiSpeakingDetailRepositoryTest, RepliesAreReadStrictly)
{
    using R = AiSpeakingDetailRepository;
    test::ScriptedClient api;
    R repository(api.client);

    api.api->replies = {sceneEnvelope(Json{{"autoId", "201"}, {"name", "机场"}})};
    EXPECT_EQ(await(repository.getSceneDetail(201)).data.autoId, QStringLiteral("201"));
    // The same scene with its id as a number: the bean's type error must come through the
    // repository as it is, neither swallowed nor turned into a ResponseError.
    api.api->replies = {sceneEnvelope(Json{{"autoId", 201}})};
    EXPECT_THROW(await(repository.getSceneDetail(201)), platform::JsonTypeError);

    api.api->replies = {sceneEnvelope(Json{{"bookTopImage", "top.png"}})};
    EXPECT_FALSE(await(repository.getSceneBookSentenceList(9101)).data.sceneBookSentenceList.has_value());

    // The preview's data is the text as it stands, never decoded.
    api.api->replies = {sceneEnvelope(Json("[\"a.png\"]"))};
    EXPECT_EQ(await(repository.getBookPdfPreviewImg(9101, 0)).data, QStringLiteral("[\"a.png\"]"));
    // The same list as real JSON is refused. A caller gets the text and has to decode it, so
    // accepting both forms here would change what it can rely on.
    api.api->replies = {sceneEnvelope(Json::array({"a.png"}))};
    EXPECT_THROW(await(repository.getBookPdfPreviewImg(9101, 0)), platform::JsonTypeError);

    api.api->replies = {Json{{"code", 401}, {"msg", "请先登录"}, {"data", nullptr}}};
    // EXPECT_THROW could check the type but not the message. The catch also shows that the
    // server's own words survive in msg(), for display to the user.
    try {
        await(repository.createSceneBookPagePdfUrl(9101));
        ADD_FAILURE() << "a failed envelope passed";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.msg(), QStringLiteral("请先登录"));
    }
}

TEST(AiSpeakingDetailRepositoryTest, ARecordingIsEvaluatedAgainstItsSentence)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("read.wav"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    test::ScriptedClient api;
    AiSpeakingDetailRepository repository(api.client);
    // The refusal is deliberate: this test is about the request, and a code of 500 ends the call
    // once that has been sent. The single request checked below also shows that a refused
    // evaluation is not repeated.
    api.api->replies = {Json{{"code", 500}, {"msg", "评测失败"}}};
    EXPECT_THROW(await(repository.evaluateSentenceAudio(path, QStringLiteral("Of course."))), core::ResponseError);
    ASSERT_EQ(api.api->requests.size(), 1u);
    EXPECT_EQ(api.last().path, QStringLiteral("abilityEncryption/voiceEvaluationParams"));
    const platform::MultipartForm *form = api.last().multipartBody();
    ASSERT_NE(form, nullptr);
    // Collects the text parts as "name=value" and passes over the recording, for which get_if
    // gives null. The check below looks for one entry, so further fields and their order are left
    // open.
    QStringList fields;
    for (const auto &part : form->parts()) {
        if (const auto *field = std::get_if<platform::MultipartForm::Field>(&part))
            fields << field->name + u'=' + field->value;
    }
    EXPECT_TRUE(fields.contains(QStringLiteral("sentence=Of course."))) << fields.join(u',').toStdString();
}

// Runs the repository over a real HttpClient against a local server, since what matters here is
// how bytes arriving in pieces, or breaking off, end up on disk.
class SceneVoiceStreamTest : public ::testing::Test
{
protected:
    static std::shared_ptr<platform::HttpClient> clientOf(const test::ScriptedServer &server)
    {
        return std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(server.url("/"))});
    }
    // QDir lists nothing for a folder that does not exist, so the check after a broken transfer
    // holds whether the folder was left behind empty or never made.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Belongs to the fixture because the handlers write to it through the captured pointer; the
    // server is a local of each test and is gone before this is destroyed.
    test::RequestLog log;
    QTemporaryDir folder;
};

TEST_F(SceneVoiceStreamTest, TheSentencesVoiceIsWrittenIntoANewFileOfTheFolder)
{
    test::ScriptedServer server([this](httplib::Server &http) {
        http.Get("/abilityEnglish/sentenceVoice", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            // httplib calls the provider again with the number of bytes sent so far: at 0 it
            // writes 10 bytes, at 10 it writes 6, and at 16 it ends the body. No length is
            // announced, so the client learns the end from the final chunk.
            res.set_chunked_content_provider("audio/mpeg", [](size_t offset, httplib::DataSink &sink) {
                if (offset == 0)
                    sink.write("ID3-first-", 10);
                else if (offset == 10)
                    sink.write("second", 6);
                else
                    sink.done();
                return true;
            });
        });
    });
    // Despite looking like a file name this is a folder, which the test does not create. The
    // download has to make it and choose a name inside it.
    const QString target = folder.filePath(QStringLiteral("sentence_voice_a"));
    AiSpeakingDetailRepository repository(clientOf(server));
    const QString path = await(repository.downloadSentenceVoiceEnglish(target, QStringLiteral("Hello there")));

    EXPECT_TRUE(path.startsWith(target + QStringLiteral("/sentence_voice_")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".mp3")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Both pieces must be there in order, with nothing lost at the seam between them.
    EXPECT_EQ(written.readAll(), QByteArray("ID3-first-second"));
    const auto seen = log.at("/abilityEnglish/sentenceVoice");
    ASSERT_EQ(seen.size(), 1u);
    // The space in the sentence travels as %20 and not as a plus sign.
    EXPECT_EQ(seen[0].query, "sentence=Hello%20there");
}

TEST_F(SceneVoiceStreamTest, ABrokenTransferLeavesNoFile)
{
    test::ScriptedServer server([this](httplib::Server &http) {
        http.Get("/abilityEnglish/sentenceVoice", [this](const httplib::Request &req, httplib::Response &res) {
            log.add(req);
            // 100 bytes promised, 8 sent, then the connection drops.
            res.set_content_provider(100, "audio/mpeg", [](size_t offset, size_t, httplib::DataSink &sink) {
                // At offset 0 the 8 bytes go out; the next call comes with offset 8 and returns
                // false, which makes httplib abandon the response short of its promised length.
                if (offset > 0)
                    return false;
                sink.write("ID3-part", 8);
                return true;
            });
        });
    });
    const QString target = folder.filePath(QStringLiteral("sentence_voice_b"));
    AiSpeakingDetailRepository repository(clientOf(server));
    // The kind of error is left open. What counts is that the caller gets no path, since a path
    // would pass a cut-off recording as a complete one.
    EXPECT_ANY_THROW(await(repository.downloadSentenceVoiceEnglish(target, QStringLiteral("Hello"))));
    EXPECT_TRUE(filesIn(target).isEmpty()) << filesIn(target).join(u',').toStdString();
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
