#pragma once

// Reads a photographed page for one kind of text (words, sentences). For
// every photo the API server hands out a short-lived token and decides the
// road: with ocrClientSend "1" the photo goes to the vision bot the token
// names and the server turns the bot's answer into the kind's text;
// otherwise the photo is uploaded to the server, which does it all. Shows
// nothing; nothing is kept between calls and nothing is retried.

#include "features/wordbook/data/ocr_failure.h"

#include "core/network/data_response.h"
#include "shared/ai/outside_address.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::features::wordbook {

class WordBookRepository;
struct OcrAiTokenBean;

// What the kinds differ in.
struct PageOcrKind
{
    using Call = QCoro::Task<core::DataResponse<QString>> (WordBookRepository::*)(QString);

    Call upload;          // the photo to the server
    Call convert;         // the bot's answer to the server
    QString nothingFound; // the failure when the server finds nothing ("{}")
    std::exception_ptr (*failure)(const QString &message); // the kind's OcrFailure
};

class PageOcrService
{
public:
    PageOcrService(PageOcrKind kind, std::shared_ptr<WordBookRepository> repository,
                   std::shared_ptr<platform::HttpClient> aiClient, shared::OutsideAddressPolicy addressPolicy,
                   QString botId);

    // The recognised text as the server writes it. Throws the kind's failure
    // (the bot cannot read the photo: its whole answer; the server finds
    // nothing: nothingFound), core::ResponseError, platform::HttpError,
    // LocalFileError for an unreadable photo, shared::FormatError or
    // platform::JsonTypeError for a bot answer of another form, and
    // shared::StateError when the token names no acceptable address or no
    // token (then before the photo is read).
    QCoro::Task<QString> recognize(QString imagePath);

private:
    QCoro::Task<QString> recognizeByVision(QString imagePath, OcrAiTokenBean token);
    QCoro::Task<QString> recognizeByUpload(QString imagePath);

    PageOcrKind kind_;
    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<platform::HttpClient> aiClient_;
    shared::OutsideAddressPolicy addressPolicy_;
    QString botId_;
};

} // namespace movra::features::wordbook
