/*
 * Holds the answers of the two recognition routes. Each field list feeds both MOVRA_BEAN here and
 * MOVRA_BEAN_DEFINE in asr_beans.cpp, so a field is added in one place. The listed fields are all
 * optional, and readers must handle an absent value. NlsAsrResult has no field list; AsrService
 * fills it by hand.
 */
#pragma once

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace movra::shared {

// The token answer of the API server: the route ("2": server recognition)
// and the short-lived credential of the recognition endpoint. Never stored.
#define MOVRA_VOICE_ALI_NLS_ASR_TOKEN_BEAN_FIELDS(F)                                               \
    F(std::optional<QString>, appkey)                                                              \
    F(std::optional<QString>, asrClientSend)                                                       \
    F(std::optional<QString>, asrHost)                                                             \
    F(std::optional<QString>, dashscopeUrl)                                                        \
    F(std::optional<QString>, token)

struct VoiceAliNlsAsrTokenBean
{
    MOVRA_BEAN(VoiceAliNlsAsrTokenBean, MOVRA_VOICE_ALI_NLS_ASR_TOKEN_BEAN_FIELDS);
};

// The server recognition's answer.
#define MOVRA_VOICE_TRANSLATE_BEAN_FIELDS(F)                                                       \
    F(std::optional<QString>, message)                                                             \
    F(std::optional<QStringList>, messageList)                                                     \
    F(std::optional<qint64>, needCheckGrammar)

struct VoiceTranslateBean
{
    MOVRA_BEAN(VoiceTranslateBean, MOVRA_VOICE_TRANSLATE_BEAN_FIELDS);
};

// The recognition endpoint's answer.
struct NlsAsrResult
{
    static constexpr qint64 kSuccess = 20'000'000;
    // recognizeVoice() answers this status on its first attempt by fetching a new token.
    static constexpr qint64 kAuthFailed = 40'000'001;

    // Holds the HTTP status when the body states none; a plain 200 is therefore not a success.
    qint64 status = 0;
    QString result;

    // The success code with an empty text does not count as success.
    bool isSuccess() const { return status == kSuccess && !result.isEmpty(); }
    bool operator==(const NlsAsrResult &) const = default;
};

} // namespace movra::shared
