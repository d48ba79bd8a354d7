#pragma once

// Reads the sentences of a photographed textbook page. For every call the
// API server hands out a short-lived token and decides the route: with
// ocrClientSend "1" the photo goes as a data address to the vision service
// the token names, and the server turns the bot's answer into sentence
// text; otherwise the photo is uploaded to the server, which does it all.
// Nothing is kept between calls and nothing is retried.
//
//   const QString text = co_await ref.read(sentenceOcrServiceProvider)->recognize(path);

#include "shared/ai/outside_address.h"

#include <nlohmann/json_fwd.hpp>
#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace movra::platform {
class HttpClient;
}

namespace movra::features::wordbook {

class WordBookRepository;
struct OcrAiTokenBean;

// A failure whose message is meant for the pupil, shown unchanged.
class SentenceOcrException : public std::runtime_error
{
public:
    explicit SentenceOcrException(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

class SentenceOcrService
{
public:
    static constexpr int kMaxTokens = 12960;

    SentenceOcrService(std::shared_ptr<WordBookRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                       shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild(),
                       QString botId = buildBotId());

    // The build's bot identifier (botId of the token request, model of the
    // vision request).
    static QString buildBotId();

    // The recognised text as the server words it. Throws SentenceOcrException,
    // core::ResponseError of the server's envelope, platform::HttpError,
    // shared::FormatError for a vision answer that is not a JSON object, and
    // shared::StateError when the token names no acceptable address or no
    // token (then before the photo is read).
    QCoro::Task<QString> recognize(QString imagePath);

    // choices[0].message.content of a chat-completion answer ("" when any of
    // it is missing), without the "```json" fence openers.
    static QString extractContent(const nlohmann::ordered_json &response);

private:
    QCoro::Task<QString> recognizeByUpload(QString imagePath);
    QCoro::Task<QString> recognizeByVision(QString imagePath, OcrAiTokenBean token);
    QCoro::Task<QString> convertToSentenceText(QString content);

    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<platform::HttpClient> aiClient_;
    shared::OutsideAddressPolicy addressPolicy_;
    QString botId_;
};

extern const platform::Provider<std::shared_ptr<SentenceOcrService>> sentenceOcrServiceProvider;

} // namespace movra::features::wordbook
