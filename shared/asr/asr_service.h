#pragma once

#include "core/network/data_response.h"
#include "platform/async/cancel_token.h"
#include "platform/async/clock.h"
#include "shared/ai/outside_address.h"
#include "shared/asr/asr_beans.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

namespace movra::platform {
class HttpClient;
}

namespace movra::shared {

// Speech to text for the AI conversation features. The API server's token
// answer chooses the route: "2" uploads the recording to the server,
// anything else posts it to the recognition endpoint that the answer names.
// Recordings go out as 16 kHz mono 16-bit WAV (converted into a temporary
// file in an app-private folder when needed); the recording itself is never
// deleted. Keeps nothing between calls.
class AsrService
{
public:
    struct Options
    {
        // Where converted recordings are written; empty: "asr" in the app's
        // cache folder.
        QString tempFolder;
        OutsideAddressPolicy addressPolicy = OutsideAddressPolicy::ofBuild();
        std::optional<platform::Millis> connectTimeout = platform::Millis(15'000);
        std::optional<platform::Millis> receiveTimeout = platform::Millis(15'000);
    };

    static constexpr const char *kTokenPath = "abilityEncryption/getAliNlsAsrToken";
    static constexpr const char *kTranslatePath = "abilityEncryption/voiceTranslate";

    explicit AsrService(std::shared_ptr<platform::HttpClient> apiClient);
    AsrService(std::shared_ptr<platform::HttpClient> apiClient, Options options);

    QCoro::Task<core::DataResponse<VoiceAliNlsAsrTokenBean>> getAliNlsAsrToken();
    // Direct recognition. Throws StateError for a recording that is not
    // 16-bit WAV or a refused address; transport and answer failures are
    // logged, reported ("asr"/"nls") and rethrown.
    QCoro::Task<NlsAsrResult> voiceToTextNls(QString path, VoiceAliNlsAsrTokenBean token);
    // Server recognition.
    QCoro::Task<core::DataResponse<VoiceTranslateBean>> voiceTranslate(QString path);
    // Both, as the token answer says; one retry with a fresh token after an
    // authentication failure. The recognised text, empty when nothing was
    // recognised. Throws CancelledError once the token is cancelled (checked
    // after every step; requests in flight are not aborted).
    QCoro::Task<QString> recognizeVoice(QString path, platform::CancelToken cancelToken);

    // The server recognition's answer: an envelope whose "data" is an
    // object, or a text holding either the bean's JSON or the message itself.
    static core::DataResponse<VoiceTranslateBean> parseVoiceTranslateResponse(const platform::Json &answer);

private:
    std::shared_ptr<platform::HttpClient> apiClient_;
    Options options_;
};

} // namespace movra::shared
