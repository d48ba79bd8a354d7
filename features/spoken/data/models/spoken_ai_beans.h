#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::features::spoken {

// The language model's short-lived credential as the API server hands it
// out: the responses address, the model and the bearer token, valid until
// expires_at (seconds since the epoch; any number). Every field optional,
// written back with its nulls. The token is a secret: never logged.
#define MOVRA_REASONING_TOKEN_BEAN_FIELDS(F)                                                       \
    F(std::optional<QString>, dashscopeUrl)                                                        \
    F(std::optional<QString>, endModel)                                                            \
    F(std::optional<QString>, token)                                                               \
    F(std::optional<qint64>, expires_at)

struct ReasoningTokenBean
{
    MOVRA_BEAN(ReasoningTokenBean, MOVRA_REASONING_TOKEN_BEAN_FIELDS);
};

// An AI chat scene's prompts: the conversation's and the hints'.
#define MOVRA_AI_FREE_SYSTEM_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, systemInfo)                                                          \
    F(std::optional<QString>, intelSystemInfo)

struct AiFreeSystemBean
{
    MOVRA_BEAN(AiFreeSystemBean, MOVRA_AI_FREE_SYSTEM_BEAN_FIELDS);
};

} // namespace movra::features::spoken
