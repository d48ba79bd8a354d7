#pragma once

// The answer of the dictation check's token request: the short-lived bearer
// token and the address of the vision bot's chat-completion endpoint, or,
// unless ocrClientSend is "1", that the photo goes to the API server
// instead. Every field is optional without a default.

#include "shared/ai/outside_address.h"
#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace movra::features::wordbook {

#define MOVRA_DICTATION_OCR_TOKEN_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, botId)                                                               \
    F(std::optional<QString>, uncheckedDashcodeUrl, .key = "dashcodeUrl")                          \
    F(std::optional<qint64>, expiresAt, .key = "expires_at")                                       \
    F(std::optional<QString>, ocrClientSend)                                                       \
    F(std::optional<QString>, token)

struct DictationOcrTokenBean
{
    MOVRA_BEAN(DictationOcrTokenBean, MOVRA_DICTATION_OCR_TOKEN_BEAN_FIELDS);

    bool clientSends() const { return ocrClientSend == QStringLiteral("1"); }

    // The vision endpoint the photo and the bearer token may be posted to:
    // "dashcodeUrl" when the address rule accepts it. Throws
    // shared::StateError, naming scheme and host only, for an absent or
    // refused address. Read the address only through here.
    QUrl visionAddress(const shared::OutsideAddressPolicy &policy = shared::OutsideAddressPolicy::ofBuild()) const;
};
MOVRA_SHARED_BEAN_EXTRAS(DictationOcrTokenBean);

} // namespace movra::features::wordbook
