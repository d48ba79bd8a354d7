/*
 * Turns a stored exception into one log line by rethrowing it to learn its type: an HTTP client
 * error gets its own layout, and everything else, a null pointer included, falls through to the
 * general text.
 */
#include "vanto_audio/src/voice/voice_evaluation_error.h"

#include "platform/http/http_error.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include <QMetaEnum>
#include <QNetworkReply>

namespace movra::vanto_audio {

QString describeVoiceEvaluationError(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const platform::HttpError &http) {
        const QMetaEnum codes = QMetaEnum::fromType<QNetworkReply::NetworkError>();
        // valueToKey answers null for a number the enum does not list; the number itself is
        // printed then.
        const char *code = codes.valueToKey(http.networkError());
        return QStringLiteral("type=%1 error=%2 (%3) message=%4")
            .arg(QString::fromLatin1(platform::httpErrorKindName(http.kind())),
                 code ? QString::fromLatin1(code) : QString::number(int(http.networkError())),
                 QStringLiteral("NetworkError"), http.message());
    } catch (...) {
    }
    return QStringLiteral("%1 (%2)").arg(describeError(error), VoiceTelemetry::errorTypeName(error));
}

} // namespace movra::vanto_audio
