/*
 * Lets a test run the scene chat without a server. The repository fake answers from public fields
 * that a test sets before the call that reads them, and the endpoint fake sits inside a real
 * HttpClient, so the AI client above it still builds its own requests. Both append to a `calls`
 * list as soon as a call comes in, which lets a test check the order and the arguments. When
 * answers are held, a test waits for the request to show up in `calls`, then frees it by its
 * index.
 */
#pragma once

// Fakes of the AI conversation tab's outside: a scene repository with a
// scripted detail, tokens, recognitions and translations (each call
// logged), and the scene's AI application as an HTTP interceptor that can
// hold its answers until a test releases them one by one.

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/ai/ai_direct_client.h"

#include "core/network/response_error.h"
#include "platform/http/http_client.h"
#include "tests/support/scripted_api_client.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <QDir>
#include <QFile>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>

namespace movra::features::sentence::ai_speaking_detail::fake {

class FakeSceneRepository final : public AiSpeakingDetailRepository
{
public:
    FakeSceneRepository() : AiSpeakingDetailRepository(movra::test::ScriptedClient().client)
    {
        detail.aliAppId = QStringLiteral("app-7");
        detail.prologue = QStringLiteral("Hello! Ready to order?");
        detail.prologueList = QStringList{QStringLiteral("Hello!"), QStringLiteral("Ready to order?")};
        detail.icon = QStringLiteral("https://cdn.example/waiter.png");
        botToken.dashscopeUrl = QStringLiteral("https://ai.example/apps/chat");
        botToken.token = QStringLiteral("bot-token");
        translateToken.dashscopeUrl = QStringLiteral("https://ai.example/translate");
        translateToken.token = QStringLiteral("translate-token");
        translateToken.modelType = QStringLiteral("model-t");
        asrToken.asrClientSend = QStringLiteral("1");
    }

    SceneDetailBean detail;
    // Read on each getSceneDetail call, so a test can set it for a failed load and clear it before
    // the retry.
    bool detailFails = false;
    shared::AiAppTokenBean botToken;
    shared::AiAppTokenBean translateToken;
    shared::VoiceAliNlsAsrTokenBean asrToken;
    // The recogniser's answers in turn; an empty queue answers success "good morning".
    std::deque<shared::NlsAsrResult> recognitions;
    shared::VoiceTranslateBean serverRecognition;
    // The text normalisation: none fails.
    std::function<std::optional<shared::VoiceTranslateBean>(const QString &)> normalise =
        [](const QString &text) {
            shared::VoiceTranslateBean bean;
            bean.message = text + QStringLiteral(".");
            bean.messageList = QStringList{text, QStringLiteral(".")};
            return std::optional(bean);
        };
    std::vector<QString> calls;
    int downloads = 0;

    QCoro::Task<Data<SceneDetailBean>> getSceneDetail(qint64 sceneId) override
    {
        // Logged before the failure check, so a load that fails is still counted.
        calls.push_back(QStringLiteral("detail %1").arg(sceneId));
        // Thrown inside a coroutine, the error is kept in the task and rises where the task is
        // awaited, not where the method is called.
        if (detailFails)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("情景不存在")});
        co_return Data<SceneDetailBean>{core::ResponseBase{200, {}}, detail};
    }
    QCoro::Task<Data<shared::AiAppTokenBean>> getTempAIBotToken(std::optional<QString> appId) override
    {
        calls.push_back(QStringLiteral("bot token ") + appId.value_or(QStringLiteral("<none>")));
        co_return Data<shared::AiAppTokenBean>{core::ResponseBase{200, {}}, botToken};
    }
    QCoro::Task<Data<shared::AiAppTokenBean>> getTempAIToken() override
    {
        calls.push_back(QStringLiteral("translate token"));
        co_return Data<shared::AiAppTokenBean>{core::ResponseBase{200, {}}, translateToken};
    }
    QCoro::Task<Data<shared::VoiceAliNlsAsrTokenBean>> getAliNlsAsrToken() override
    {
        calls.push_back(QStringLiteral("asr token"));
        co_return Data<shared::VoiceAliNlsAsrTokenBean>{core::ResponseBase{200, {}}, asrToken};
    }
    QCoro::Task<shared::NlsAsrResult> voiceToTextNls(QString path, shared::VoiceAliNlsAsrTokenBean) override
    {
        calls.push_back(QStringLiteral("recognise ") + path);
        // front() on an empty deque is undefined, so the default answer must be returned before
        // the queue is touched.
        if (recognitions.empty())
            co_return shared::NlsAsrResult{shared::NlsAsrResult::kSuccess, QStringLiteral("good morning")};
        // Copied out first, because pop_front destroys the element.
        const shared::NlsAsrResult next = recognitions.front();
        recognitions.pop_front();
        co_return next;
    }
    QCoro::Task<Data<shared::VoiceTranslateBean>> voiceTranslateEnglish(QString path) override
    {
        calls.push_back(QStringLiteral("server recognise ") + path);
        co_return Data<shared::VoiceTranslateBean>{core::ResponseBase{200, {}}, serverRecognition};
    }
    QCoro::Task<Data<shared::VoiceTranslateBean>> textTranslate(QString text) override
    {
        calls.push_back(QStringLiteral("normalise ") + text);
        // An empty optional from `normalise` stands for a failed request and becomes a
        // ResponseError. With the default function "hi" gives the message "hi." and the list "hi",
        // ".".
        const std::optional<shared::VoiceTranslateBean> bean = normalise(text);
        if (!bean)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("翻译服务不可用")});
        co_return Data<shared::VoiceTranslateBean>{core::ResponseBase{200, {}}, *bean};
    }
    QCoro::Task<QString> downloadSentenceVoiceEnglish(QString folder, QString sentence) override
    {
        // Counted before the name is built, so the first file is sentence_voice_1.mp3 and asking
        // for the same sentence again makes a new file instead of overwriting the old one.
        ++downloads;
        calls.push_back(QStringLiteral("voice ") + sentence);
        const QString path = QDir(folder).filePath(QStringLiteral("sentence_voice_%1.mp3").arg(downloads));
        QFile file(path);
        // Opening for writing creates the file but not its folder, so a test has to pass a folder
        // that exists or it gets this exception.
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the voice");
        file.write("ID3 voice");
        co_return path;
    }
};

// The scene's AI application and the translation model: each POST is kept
// with its JSON body; `answer` gives the reply text; with `hold` set the
// answers wait until release(n) lets request n go on.
class FakeAiEndpoint final : public platform::HttpInterceptor
{
public:
    struct Call
    {
        QString address;
        QByteArray authorization;
        platform::Json body;
    };
    std::vector<Call> calls;
    // Looked at once, when a request arrives. Clearing it later does not free requests that
    // already wait; each of those still needs its release.
    bool hold = false;
    // Reply text for a call; throwing makes a transport failure.
    std::function<QByteArray(const Call &)> answer = [](const Call &call) {
        // A top-level "model" key in the body is what tells a translation from a chat turn here,
        // and the two replies have different shapes.
        if (call.body.contains("model"))
            return QByteArray(R"({"output":{"choices":[{"message":{"role":"assistant","content":"早上好"}}]}})");
        return QByteArray(R"({"output":{"text":"Sure. What would you like?","sessionId":"s-1"}})");
    };

    // `n` is the index in `calls`, which also counts requests that were not held. An index with no
    // waiting request, or one already released, is ignored, so a test must see the request in
    // `calls` before releasing it.
    void release(std::size_t n)
    {
        auto found = gates_.find(n);
        if (found == gates_.end())
            return;
        // The slot is copied and its entry erased before complete(), so whatever the completion
        // resumes finds the map already up to date and may add gates of its own.
        auto slot = found->second;
        gates_.erase(found);
        slot.complete();
    }

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        Call call{request.path, request.headers.value("Authorization"), platform::Json::object()};
        // A request with another kind of body, or none, keeps the empty JSON object, so `contains`
        // in `answer` still works on it.
        if (const auto *raw = std::get_if<platform::RawBody>(&request.body))
            call.body = platform::Json::parse(raw->bytes.toStdString());
        // Taken before the push, so it is the index of this request's own entry.
        const std::size_t n = calls.size();
        calls.push_back(call);
        if (hold) {
            vanto_audio::AudioSlot<void> slot;
            // The map and this coroutine hold copies of one slot; completing the copy in the map
            // ends the wait here.
            gates_.emplace(n, slot);
            co_await slot.wait();
        }
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // Called after the wait, so replacing `answer` while a request is held changes that
        // request's reply. The local `call` is used because `calls` may have grown and moved its
        // elements meanwhile.
        response.body = answer(call);
        co_return response;
    }

private:
    std::map<std::size_t, vanto_audio::AudioSlot<void>> gates_;
};

// The endpoint is moved into the client, so a test keeps its own shared pointer to script answers
// and release them.
inline std::shared_ptr<shared::AiDirectClient> aiClientOver(std::shared_ptr<FakeAiEndpoint> endpoint)
{
    auto http = std::make_shared<platform::HttpClient>(platform::HttpClientOptions{});
    http->addInterceptor(std::move(endpoint));
    return std::make_shared<shared::AiDirectClient>(http, shared::OutsideAddressPolicy{.allowLoopback = false});
}

} // namespace movra::features::sentence::ai_speaking_detail::fake
