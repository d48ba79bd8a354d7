/*
 * Maps each operation of the speaking scenes to a server path and a reply type. Plain JSON calls
 * go through the inherited getData and postData. Three calls are assembled by hand because they
 * need a file upload, a streamed reply or a bare string as data. The evaluation and cloud
 * recognition calls build a short-lived shared service over the same client and pass its answer
 * on. For cloud recognition the caller fetches a token with getAliNlsAsrToken first and hands it
 * to voiceToTextNls.
 */
#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/asr/asr_service.h"
#include "shared/chat_audio/response_stream_file.h"
#include "shared/evaluation/voice_evaluation_gateway.h"

#include "core/network/api_http_clients.h"
#include "platform/http/http_client.h"

#include <QFileInfo>

namespace movra::features::sentence::ai_speaking_detail {

using platform::Json;

namespace {

// Judges by the last suffix of the name, not by the content: "Take.WAV" gives audio/wav and
// "a.b.mp3" gives audio/mpeg, while "take.m4a" or a name without a suffix falls to the generic
// type.
QByteArray sceneRecordingType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return "audio/wav";
    if (suffix == QLatin1String("mp3"))
        return "audio/mpeg";
    return "application/octet-stream";
}

} // namespace

AiSpeakingDetailRepository::AiSpeakingDetailRepository(std::shared_ptr<platform::HttpClient> client)
{
    // The inherited class holds the client; the methods below ask for it again through client().
    setClient(std::move(client));
}

AiSpeakingDetailRepository::~AiSpeakingDetailRepository() = default;

QCoro::Task<AiSpeakingDetailRepository::Data<shared::SceneV2IndexBean>> AiSpeakingDetailRepository::getSceneIndexListV2()
{
    return getData<shared::SceneV2IndexBean>(QStringLiteral("scene/sceneIndexListV2"));
}

QCoro::Task<AiSpeakingDetailRepository::Data<SceneDetailBean>> AiSpeakingDetailRepository::getSceneDetail(qint64 sceneId)
{
    return getData<SceneDetailBean>(QStringLiteral("scene/sceneDetail"), {{QStringLiteral("sceneId"), Json(sceneId)}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<SceneBookSentenceBean>>
AiSpeakingDetailRepository::getSceneBookSentenceList(qint64 bookId)
{
    return getData<SceneBookSentenceBean>(QStringLiteral("scene/sceneBookSentenceList"),
                                          {{QStringLiteral("bookId"), Json(bookId)}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<SceneBookWordBean>>
AiSpeakingDetailRepository::loadSceneBookWordList(qint64 bookId)
{
    return postData<SceneBookWordBean>(QStringLiteral("sceneBook/loadSceneBookWordList"), Json{{"bookId", bookId}});
}

// An appId that is present but empty is not the same as an absent one: it is sent as an empty
// string.
QCoro::Task<AiSpeakingDetailRepository::Data<shared::AiAppTokenBean>>
AiSpeakingDetailRepository::getTempAIBotToken(std::optional<QString> appId)
{
    // A null value leaves the key out of the query.
    return getData<shared::AiAppTokenBean>(
        QStringLiteral("chat/getTempAIBotToken"),
        {{QStringLiteral("appId"), appId ? Json(appId->toStdString()) : Json(nullptr)}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<shared::AiAppTokenBean>> AiSpeakingDetailRepository::getTempAIToken()
{
    // An empty string, unlike null, keeps the key in the query.
    return getData<shared::AiAppTokenBean>(QStringLiteral("chat/getTempAIToken"),
                                           {{QStringLiteral("sceneId"), Json("")}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<shared::VoiceTranslateBean>>
AiSpeakingDetailRepository::voiceTranslateEnglish(QString path)
{
    platform::MultipartForm form;
    // The form carries only the last part of the path as the file name, so "/tmp/x/rec.wav" is
    // announced as "rec.wav"; the full path serves to find the file.
    form.addFileFromPath(QStringLiteral("file"), QFileInfo(path).fileName(), sceneRecordingType(path), path);
    // The local shared_ptr keeps the client alive in the coroutine frame until the reply is there,
    // whatever happens to the repository meanwhile.
    const std::shared_ptr<platform::HttpClient> http = client();
    platform::HttpBody body = std::move(form);
    const QString translatePath = QStringLiteral("abilityEnglish/voiceTranslate");
    const platform::HttpResponse response = co_await http->post(translatePath, std::move(body));
    // The envelope goes to the recognition service's own parser, not through getData's conversion,
    // because this reply can come in two shapes.
    co_return shared::AsrService::parseVoiceTranslateResponse(core::ApiHttpClients::envelopeOf(response));
}

QCoro::Task<QString> AiSpeakingDetailRepository::downloadSentenceVoiceEnglish(QString folder, QString sentence)
{
    platform::HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("abilityEnglish/sentenceVoice");
    request.query = {{QStringLiteral("sentence"), Json(sentence.toStdString())}};
    // The reply is audio, not a JSON envelope, so it is asked for as a stream and written out
    // piece by piece by the helper below.
    request.responseType = platform::ResponseType::stream;
    const std::shared_ptr<platform::HttpClient> http = client();
    const platform::HttpResponse response = co_await http->send(std::move(request));
    // Awaited here so that response, which owns the stream handle being read, stays in the frame
    // until the file is written.
    co_return co_await shared::writeResponseStreamToFile(std::move(folder), response.stream);
}

QCoro::Task<AiSpeakingDetailRepository::Data<shared::VoiceTranslateBean>>
AiSpeakingDetailRepository::textTranslate(QString text)
{
    return postData<shared::VoiceTranslateBean>(QStringLiteral("abilityEncryption/textTranslate"),
                                                Json{{"text", text.toStdString()}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<QString>> AiSpeakingDetailRepository::getBookPdfPreviewImg(qint64 bookId,
                                                                                                        qint64 catalogueId)
{
    const QString path = QStringLiteral("exportWordPdf/getBookPdfPreviewImg");
    Json body = Json::object();
    body["bookId"] = bookId;
    body["catalogueId"] = catalogueId;
    // The whole envelope is fetched first, because its data is a bare string and needs the raw
    // conversion with a QString reader instead of a bean.
    Json envelope = co_await postObject(path, std::move(body));
    co_return Data<QString>::raw(envelope, &platform::fromJsonValue<QString>);
}

QCoro::Task<AiSpeakingDetailRepository::Data<ExportPdfBean>> AiSpeakingDetailRepository::createSceneBookPagePdfUrl(qint64 bookId)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createSceneBookPagePdfUrl"), Json{{"bookId", bookId}});
}

QCoro::Task<AiSpeakingDetailRepository::Data<shared::VoiceEvaluationBean>>
AiSpeakingDetailRepository::evaluateSentenceAudio(QString path, QString sentence)
{
    // The gateway lives in this coroutine's frame, so its task must be awaited here; returning the
    // task directly would destroy the gateway before the work is done.
    shared::VoiceEvaluationGateway gateway(client());
    auto request = vanto_audio::VoiceEvaluationRequest::sentence(std::move(path), std::move(sentence));
    co_return co_await gateway.evaluate(std::move(request));
}

QCoro::Task<AiSpeakingDetailRepository::Data<shared::VoiceAliNlsAsrTokenBean>> AiSpeakingDetailRepository::getAliNlsAsrToken()
{
    // Awaited for the same reason as the gateway above: asr is a local object that has to outlive
    // its task.
    shared::AsrService asr(client());
    co_return co_await asr.getAliNlsAsrToken();
}

QCoro::Task<shared::NlsAsrResult> AiSpeakingDetailRepository::voiceToTextNls(QString path,
                                                                            shared::VoiceAliNlsAsrTokenBean token)
{
    shared::AsrService asr(client());
    // The result is handed on as the service gives it, without the Data envelope of the other
    // calls.
    co_return co_await asr.voiceToTextNls(std::move(path), std::move(token));
}

} // namespace movra::features::sentence::ai_speaking_detail
