#pragma once

// Reads the English words of a photographed page of words. For every photo
// the API server hands out a short-lived token and decides the road: with
// ocrClientSend "1" the photo goes to the vision bot the token names and
// the server turns the bot's answer into word text; otherwise the photo is
// uploaded to the server, which does it all. Shows nothing; nothing is kept
// between calls and nothing is retried.
//
//   const QString words = co_await ref.read(wordOcrServiceProvider)->recognize(path);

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
// words.
class WordOcrException : public OcrFailure
{
public:
    using OcrFailure::OcrFailure;
};

class WordOcrService
{
public:
    WordOcrService(std::shared_ptr<WordBookRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                   shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild(),
                   QString botId = buildBotId());

    // The build's word bot identifier (botId of the token request, model of
    // the vision request).
    static QString buildBotId();

    // The recognised words as the server writes them. Throws
    // WordOcrException (the bot cannot read the photo: its whole answer; the
    // server finds no words: "未识别到单词，请重新上传"), core::ResponseError,
    // platform::HttpError, LocalFileError for an unreadable photo,
    // shared::FormatError or platform::JsonTypeError for a bot answer of
    // another form, and shared::StateError when the token names no
    // acceptable address or no token (then before the photo is read).
    QCoro::Task<QString> recognize(QString imagePath);

private:
    QCoro::Task<QString> recognizeByVision(QString imagePath, OcrAiTokenBean token);
    QCoro::Task<QString> recognizeByUpload(QString imagePath);

    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<platform::HttpClient> aiClient_;
    shared::OutsideAddressPolicy addressPolicy_;
    QString botId_;
};

// One service over the current account's repository and the AI client.
extern const platform::Provider<std::shared_ptr<WordOcrService>> wordOcrServiceProvider;

} // namespace movra::features::wordbook
