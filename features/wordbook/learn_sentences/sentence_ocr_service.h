#pragma once

// Reads the sentences of a photographed textbook page. For every call the
// API server hands out a short-lived token and decides the route: with
// ocrClientSend "1" the photo goes as a data address to the vision service
// the token names, and the server turns the bot's answer into sentence
// text; otherwise the photo is uploaded to the server, which does it all.
// Nothing is kept between calls and nothing is retried.
//
//   const QString text = co_await ref.read(sentenceOcrServiceProvider)->recognize(path);

#include "features/wordbook/data/ocr_failure.h"

#include "shared/ai/outside_address.h"

#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::features::wordbook {

class WordBookRepository;
struct OcrAiTokenBean;

// The bot cannot read the photo (its whole answer), or the server finds no
// sentences.
class SentenceOcrException : public OcrFailure
{
public:
    using OcrFailure::OcrFailure;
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
    // shared::FormatError for a vision answer that is not a JSON object,
    // platform::JsonTypeError for one of another shape, and shared::StateError when the token names no acceptable address or no
    // token (then before the photo is read).
    QCoro::Task<QString> recognize(QString imagePath);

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
