/*
 * Sends the AI chat's requests through one HTTP client and turns each reply into a typed envelope
 * or a saved file. The token and scene calls check the reply with envelopeObject before decoding
 * it. The two sentence voice calls differ only in their path and share downloadVoice, while the
 * usage tips come from a shared helper.
 */
#include "features/spoken/data/repositories/ai_chat_repository.h"

#include "shared/chat_audio/response_stream_file.h"
#include "shared/widgets/dialogs/spoken_ai_tips_dialog.h"

#include "core/network/api_http_clients.h"
#include "platform/http/http_client.h"
#include "platform/json/json_type_error.h"

#include <QFileInfo>

namespace movra::features::spoken {

using platform::Json;

namespace {

// The reply's envelope; anything but an object is a type error.
Json envelopeObject(const platform::HttpResponse &response)
{
    Json envelope = core::ApiHttpClients::envelopeOf(response);
    // Checked before any decoding, so a reply that is a list or null fails with an error naming
    // the type found.
    if (!envelope.is_object())
        throw platform::JsonTypeError(std::string("expected a reply object, got ") + envelope.type_name());
    return envelope;
}

QByteArray recordingType(const QString &path)
{
    // The suffix alone decides, in any letter case: "a.WAV" gives audio/wav, and a path without a
    // suffix gets the generic type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return "audio/wav";
    if (suffix == QLatin1String("mp3"))
        return "audio/mpeg";
    return "application/octet-stream";
}

} // namespace

// asr_ is built from client_ and not from the parameter, which has been moved from by then. This
// relies on client_ being declared before asr_ in the class.
AiChatRepository::AiChatRepository(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client)), asr_(client_)
{}

AiChatRepository::~AiChatRepository() = default;

QCoro::Task<AiChatRepository::Data<ReasoningTokenBean>> AiChatRepository::getHuoShanReasoningAIToken()
{
    // The local copy keeps the client alive while the request is awaited, and no member is read
    // afterwards, so the repository may be destroyed in the meantime. The other requests here do
    // the same.
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response = co_await client->get(QStringLiteral("chat/getHuoShanReasoningAIToken"));
    Json envelope = envelopeObject(response);
    co_return Data<ReasoningTokenBean>::fromJson(envelope);
}

QCoro::Task<AiChatRepository::Data<AiFreeSystemBean>> AiChatRepository::aiFreeSystemDetail(platform::CancelToken cancelToken,
                                                                                          qint64 sceneId)
{
    platform::HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("scene/aiFreeSystemDetail");
    request.query = {{QStringLiteral("sceneId"), Json(sceneId)}};
    request.cancelToken = std::move(cancelToken);
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    Json envelope = envelopeObject(response);
    co_return Data<AiFreeSystemBean>::fromJson(envelope);
}

QCoro::Task<AiChatRepository::Data<QString>> AiChatRepository::getAiInfo()
{
    return shared::readAiUseTips(client_);
}

QCoro::Task<QString> AiChatRepository::downloadSentenceVoice(QString folder, QString sentence)
{
    return downloadVoice(QStringLiteral("ability/sentenceVoice"), std::move(folder), std::move(sentence));
}

QCoro::Task<AiChatRepository::Data<shared::VoiceTranslateBean>> AiChatRepository::voiceTranslateEnglish(QString path)
{
    platform::MultipartForm form;
    // The upload is named by the last part of the path, so the local folder is not sent as its
    // file name.
    form.addFileFromPath(QStringLiteral("file"), QFileInfo(path).fileName(), recordingType(path), path);
    platform::HttpBody body = std::move(form);
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response =
        co_await client->post(QStringLiteral("abilityEnglish/voiceTranslate"), std::move(body));
    co_return shared::AsrService::parseVoiceTranslateResponse(core::ApiHttpClients::envelopeOf(response));
}

QCoro::Task<QString> AiChatRepository::downloadSentenceVoiceEnglish(QString folder, QString sentence)
{
    return downloadVoice(QStringLiteral("abilityEnglish/sentenceVoice"), std::move(folder), std::move(sentence));
}

QCoro::Task<QString> AiChatRepository::downloadVoice(QString path, QString folder, QString sentence)
{
    platform::HttpRequest request;
    request.method = "GET";
    request.path = std::move(path);
    request.query = {{QStringLiteral("sentence"), Json(sentence.toStdString())}};
    request.responseType = platform::ResponseType::stream;
    const std::shared_ptr<platform::HttpClient> client = client_;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    // response stays in this coroutine's frame while the write is awaited, so the stream it holds
    // lasts until the transfer has ended.
    co_return co_await shared::writeResponseStreamToFile(std::move(folder), response.stream);
}

} // namespace movra::features::spoken
