#pragma once

// Checks the photo of a written dictation. For every check the API server
// hands out a short-lived token and decides the route: with ocrClientSend
// "1" the photo and the dictated words go to the vision bot the token
// names, whose reply {"details": [{"standardWord", "status"}]} is the
// result; otherwise the photo is uploaded to the server, whose text comes
// back as it is. Nothing is kept between calls and nothing is retried.
//
//   const auto result = co_await ref.read(dictationOcrServiceProvider)->recognize(path, names);

#include "features/wordbook/word_dictation/data/word_dictation_state.h"

#include "features/wordbook/data/ocr_failure.h"

#include "shared/ai/outside_address.h"

#include "platform/state/provider.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::features::wordbook {
class WordBookRepository;
struct DictationOcrTokenBean;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::word_dictation {

// A failed check: the bot's whole reply when it cannot read the photo, or
// "识别失败，请重试" when its reply holds no verdicts.
class DictationOcrException : public OcrFailure
{
public:
    static constexpr const char *kFailed = "识别失败，请重试";

    using OcrFailure::OcrFailure;
};

class DictationOcrService
{
public:
    DictationOcrService(std::shared_ptr<WordBookRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                        shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild());
    virtual ~DictationOcrService() = default;

    // Throws DictationOcrException, core::ResponseError of the server's
    // envelope, platform::HttpError, LocalFileError for an unreadable photo,
    // shared::FormatError or platform::JsonTypeError for a bot answer of
    // another form, and shared::StateError when the token names no
    // acceptable address or no token (then before the photo is read).
    virtual QCoro::Task<DictationOcrResult> recognize(QString imagePath, QStringList wordNames);

    // The verdicts of a bot reply: the text inside its code fence (any tag;
    // the closing fence dropped) or the whole reply, trimmed. Throws
    // DictationOcrException with the reply when the bot says it cannot read
    // the photo, and with "识别失败，请重试" when the text is not a JSON
    // object with a non-empty "details" list.
    static QString verdictsOf(const QString &reply);

private:
    QCoro::Task<QString> recognizeByVision(QString imagePath, QStringList wordNames, DictationOcrTokenBean token);

    std::shared_ptr<WordBookRepository> repository_;
    std::shared_ptr<platform::HttpClient> aiClient_;
    shared::OutsideAddressPolicy addressPolicy_;
};

// One service for the application, over the current account's repository.
extern const platform::Provider<std::shared_ptr<DictationOcrService>> dictationOcrServiceProvider;

} // namespace movra::features::wordbook::word_dictation
