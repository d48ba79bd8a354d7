#pragma once

#include "platform/json/bean.h"
#include "shared/ai/chat_role.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

// One message of a conversation: {"role", "content"}.
#define MOVRA_ARK_MESSAGE_PARAMS_FIELDS(F)                                                         \
    F(QString, role)                                                                               \
    F(QString, content)

struct ArkMessageParams
{
    MOVRA_BEAN(ArkMessageParams, MOVRA_ARK_MESSAGE_PARAMS_FIELDS);

    static ArkMessageParams of(ChatRole role, const QString &content)
    {
        return ArkMessageParams{.role = chatRoleName(role), .content = content};
    }
};

#define MOVRA_ARK_TEXT_FORMAT_PARAMS_FIELDS(F) F(QString, type, .def = QStringLiteral("json_object"))

struct ArkTextFormatParams
{
    MOVRA_BEAN(ArkTextFormatParams, MOVRA_ARK_TEXT_FORMAT_PARAMS_FIELDS);
};

#define MOVRA_ARK_TEXT_CONFIG_PARAMS_FIELDS(F) F(ArkTextFormatParams, format)

struct ArkTextConfigParams
{
    MOVRA_BEAN(ArkTextConfigParams, MOVRA_ARK_TEXT_CONFIG_PARAMS_FIELDS);
};

// One request of the streamed language model.
struct ArkResponseParams
{
    QString model;
    std::vector<ArkMessageParams> input;
    bool stream = true;
    bool store = false;
    // Set when the answer must be a JSON object.
    std::optional<ArkTextConfigParams> text;

    // "model", "input", "stream", "store" (always false: nothing is kept on
    // the service's side), then "text" only when set.
    platform::Json toJson() const;

    bool operator==(const ArkResponseParams &) const = default;
};

} // namespace movra::shared
