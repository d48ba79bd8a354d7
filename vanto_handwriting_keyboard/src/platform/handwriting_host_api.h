#pragma once

// The handwriting host's six calls, one byte channel each, named
// "<prefix>.vanto_handwriting_keyboard.HandwritingHostApi.<method>".
// Arguments go as one list (no body without arguments); a reply is a list:
// one element is the result, three an error (code, message, details).
// Failures throw PlatformError.

#include "vanto_handwriting_keyboard/src/platform/handwriting_messages.h"

#include <qcoro/qcorotask.h>

#include <string>

namespace movra::platform {
class ByteMessenger;
}

namespace movra::handwriting {

class HandwritingHostApi
{
public:
    static constexpr const char *kChannelPrefix = "dev.movra.channels";

    // The messenger must outlive the api.
    explicit HandwritingHostApi(platform::ByteMessenger &messenger);
    HandwritingHostApi();

    static std::string channelName(const char *method);

    QCoro::Task<bool> isSupported();
    QCoro::Task<bool> isModelDownloaded(QString languageTag);
    QCoro::Task<bool> downloadModel(QString languageTag);
    QCoro::Task<bool> deleteModel(QString languageTag);
    QCoro::Task<QList<HandwritingCandidateDto>> recognize(QString languageTag, QList<HandwritingStrokeDto> strokes,
                                                          std::optional<HandwritingContextDto> context);
    QCoro::Task<void> closeRecognizer(QString languageTag);

private:
    // The reply's success list; throws for the error and missing forms.
    QCoro::Task<QVariantList> call(std::string method, std::optional<QVariantList> arguments);
    QCoro::Task<QVariant> requiredResult(std::string method, std::optional<QVariantList> arguments);
    QCoro::Task<bool> requiredBool(std::string method, QString languageTag);

    platform::ByteMessenger &messenger_;
};

} // namespace movra::handwriting
