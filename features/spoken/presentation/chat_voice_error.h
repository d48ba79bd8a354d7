#pragma once

#include <QString>

#include <exception>

namespace movra::features::spoken {

inline const QString kVoiceTooShort = QStringLiteral("说话时间太短了");
inline const QString kVoiceFailed = QStringLiteral("语音识别失败，请重试");

// The one toast of a failed voice input of an AI conversation. tooShort
// (nothing was recognised): kVoiceTooShort; otherwise the error is logged
// as "语音识别失败" and kVoiceFailed shown.
void showChatVoiceError(const std::exception_ptr &error, bool tooShort, const QString &stackTrace = {});

} // namespace movra::features::spoken
