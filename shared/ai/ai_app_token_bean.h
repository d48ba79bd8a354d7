#pragma once

// The short-lived credentials of a cloud AI application as the API server
// hands them out. Every field is optional and read strictly; expiresAt takes
// any number. The token is a secret: the bean has no text form, and nothing
// stores or logs it.

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::shared {

#define MOVRA_AI_APP_TOKEN_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, dashscopeUrl)                                                        \
    F(std::optional<qint64>, expiresAt)                                                            \
    F(std::optional<QString>, modelType)                                                           \
    F(std::optional<QString>, systemContent)                                                       \
    F(std::optional<QString>, token)

struct AiAppTokenBean
{
    MOVRA_BEAN(AiAppTokenBean, MOVRA_AI_APP_TOKEN_BEAN_FIELDS);
};

} // namespace movra::shared
