#pragma once

// The answer of the OCR token request: where and with which short-lived
// bearer token the client posts a photo to the vision service itself
// (ocrClientSend "1"), or that it uploads the photo to the API server
// instead. Every field is optional without a default.

#include "shared/ai/outside_address.h"
#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace movra::features::wordbook {

#define MOVRA_OCR_AI_TOKEN_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, uncheckedDashscopeUrl, .key = "dashscopeUrl")                       \
    F(std::optional<QString>, modelType)                                                           \
    F(std::optional<QString>, ocrClientSend)                                                       \
    F(std::optional<QString>, systemContent)                                                       \
    F(std::optional<QString>, token)

struct OcrAiTokenBean
{
    MOVRA_BEAN(OcrAiTokenBean, MOVRA_OCR_AI_TOKEN_BEAN_FIELDS);

    bool clientSends() const { return ocrClientSend == QStringLiteral("1"); }

    // The vision endpoint a photo and the bearer token may be posted to:
    // the answer's "dashscopeUrl" when the address rule accepts it (https;
    // loopback only where the policy allows, that is in develop builds).
    // Throws shared::StateError, naming scheme and host only, for an absent
    // or refused address. Read the address only through here: the member
    // uncheckedDashscopeUrl holds it as the server sent it.
    QUrl visionAddress(const shared::OutsideAddressPolicy &policy = shared::OutsideAddressPolicy::ofBuild()) const;
};
MOVRA_SHARED_BEAN_EXTRAS(OcrAiTokenBean);

} // namespace movra::features::wordbook
