/*
 * Sends a photo to a vision bot and picks the bot's text out of the reply. Asking runs in a fixed
 * order: check address and token, encode the photo, post it, decode the reply. Reading the text is
 * separate and static, so it needs only a decoded answer, and it tells absent parts, which give an
 * empty text, from parts of the wrong kind, which throw.
 */
#include "features/wordbook/data/ocr_vision_road.h"

#include "features/wordbook/data/ocr_image_request_encoder.h"

#include "shared/ai/answer_json.h"
#include "shared/ai/service_errors.h"

#include "platform/http/http_client.h"
#include "platform/json/json_type_error.h"

namespace movra::features::wordbook {

namespace {

// The member `key` of object, or null when it is missing or null; another
// kind than `want` is a JsonTypeError at path.
const platform::Json *visionMember(const platform::Json &object, const char *key, platform::Json::value_t want,
                                   const std::string &path)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    // The kinds must be the same, with no conversion: a content of 5 throws and never becomes the
    // text "5".
    if (found->type() != want)
        throw platform::JsonTypeError("has another kind of value", path);
    // Points into the object itself, so the result is good only while the caller's answer lives
    // and is not changed.
    return &*found;
}

} // namespace

OcrVisionRoad::OcrVisionRoad(std::shared_ptr<platform::HttpClient> aiClient) : aiClient_(std::move(aiClient)) {}

QCoro::Task<platform::Json> OcrVisionRoad::ask(QUrl address, QString token, QString imagePath, QString model,
                                               std::optional<QStringList> words) const
{
    // The photo and the token go nowhere unchecked: both are refused before
    // the file is read.
    if (address.isEmpty() || !address.isValid())
        throw shared::StateError(QStringLiteral("识别服务的地址缺失"));
    if (token.isEmpty())
        throw shared::StateError(QStringLiteral("识别服务的令牌缺失"));

    QByteArray body = co_await ocrImageRequestEncoder.encodeBytes(std::move(imagePath), std::move(model), std::move(words));
    // Read from the member only after the first wait, so the road must live until the body is
    // ready; from here the local copy keeps the client alive through the send.
    const std::shared_ptr<platform::HttpClient> client = aiClient_;
    platform::HttpRequest request;
    request.method = "POST";
    // Fully encoded, so spaces and non-ASCII characters go out percent-escaped.
    request.path = address.toString(QUrl::FullyEncoded);
    request.headers.set("Authorization", QByteArray("Bearer ") + token.toUtf8());
    request.headers.set("Content-Type", "application/json");
    request.body = platform::RawBody{std::move(body), "application/json"};
    request.responseType = platform::ResponseType::bytes;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    co_return co_await shared::decodeAnswerObject(response.body);
}

QString OcrVisionRoad::messageContent(const platform::Json &answer)
{
    using Kind = platform::Json::value_t;
    const platform::Json *choices = visionMember(answer, "choices", Kind::array, "choices");
    if (!choices || choices->empty())
        return {};
    // Further choices are ignored. {"choices":[{"message":{"content":"cat"}}]} gives "cat", while
    // {"choices":[]} has already returned an empty text.
    const platform::Json &first = choices->front();
    if (!first.is_object())
        throw platform::JsonTypeError("is not an object", "choices[0]");
    const platform::Json *message = visionMember(first, "message", Kind::object, "choices[0].message");
    if (!message)
        return {};
    const platform::Json *content = visionMember(*message, "content", Kind::string, "choices[0].message.content");
    return content ? QString::fromStdString(content->get<std::string>()) : QString();
}

QString OcrVisionRoad::extractContent(const platform::Json &answer)
{
    QString text = messageContent(answer);
    // Removes every opener wherever it stands, but not the line break after it.
    text.remove(QStringLiteral("```json"));
    return text;
}

} // namespace movra::features::wordbook
