/*
 * Tells the user by toast that voice input failed. Input that was too short returns before the
 * log, leaving error and stackTrace unused.
 */
#include "chat_voice_error.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"

namespace movra::features::spoken {

void showChatVoiceError(const std::exception_ptr &error, bool tooShort, const QString &stackTrace)
{
    if (tooShort) {
        core::AppToast::show(kVoiceTooShort);
        return;
    }
    core::AppLog::error(QStringLiteral("语音识别失败"), error, stackTrace);
    core::AppToast::show(kVoiceFailed);
}

} // namespace movra::features::spoken
