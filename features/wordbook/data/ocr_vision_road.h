#pragma once

// The photo's way to a vision bot that the API server names: the address and
// the bearer token are checked before the photo is read, the body is built by
// ocrImageRequestEncoder on its worker, posted through the AI client, and the
// answer is decoded as a JSON object on a worker.
//
//   const OcrVisionRoad road(aiClient);
//   const auto answer = co_await road.ask(token.visionAddress(policy), bearer, path, botId);
//   const QString text = OcrVisionRoad::extractContent(answer);

#include "platform/json/json.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::platform {
class HttpClient;
}

namespace movra::features::wordbook {

class OcrVisionRoad
{
public:
    explicit OcrVisionRoad(std::shared_ptr<platform::HttpClient> aiClient);

    // Posts the photo (and the words run together, when given) with
    // "Authorization: Bearer <token>" to address, which the caller has read
    // through the server address rule. Throws shared::StateError for an
    // empty address or token (before the photo is read), LocalFileError for
    // an unreadable photo, platform::HttpError, and shared::FormatError for
    // an answer that is not a JSON object.
    QCoro::Task<platform::Json> ask(QUrl address, QString token, QString imagePath, QString model,
                                    std::optional<QStringList> words = std::nullopt) const;

    // choices[0].message.content of a chat-completion answer as the bot
    // wrote it; "" when choices is missing or empty, or message or content
    // is missing or null. platform::JsonTypeError when one of them has
    // another kind (choices not a list, its first element or message not an
    // object, content not a text).
    static QString messageContent(const platform::Json &answer);

    // messageContent without the "```json" fence openers; nothing else is
    // trimmed, so a closing fence stays.
    static QString extractContent(const platform::Json &answer);

private:
    std::shared_ptr<platform::HttpClient> aiClient_;
};

} // namespace movra::features::wordbook
