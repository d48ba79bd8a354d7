/*
 * Describes the nested answer of a cloud AI application, from the response down to a single
 * message. Each field list is written once as a macro and expanded twice, into the struct here and
 * into the definitions in the source file. Every field is optional, so a reader must test each
 * level on the way down: output, choices, message, content.
 */
#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

// Same JSON form as ArkMessageParams.
#define MOVRA_AI_DIRECT_MESSAGE_BEAN_FIELDS(F)                                                     \
    F(std::optional<QString>, role)                                                                \
    F(std::optional<QString>, content)

struct AiDirectMessageBean
{
    MOVRA_BEAN(AiDirectMessageBean, MOVRA_AI_DIRECT_MESSAGE_BEAN_FIELDS);
};

// AiDirectMessageBean has to be complete at this point, because a choice holds its message by
// value.
#define MOVRA_AI_DIRECT_CHOICE_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, finishReason)                                                        \
    F(std::optional<AiDirectMessageBean>, message)

struct AiDirectChoiceBean
{
    MOVRA_BEAN(AiDirectChoiceBean, MOVRA_AI_DIRECT_CHOICE_BEAN_FIELDS);
};

// choices can be absent or present and empty, so both cases need a test before its first element
// is read.
#define MOVRA_AI_DIRECT_OUTPUT_BEAN_FIELDS(F)                                                      \
    F(std::optional<std::vector<AiDirectChoiceBean>>, choices)                                     \
    F(std::optional<QString>, text)                                                                \
    F(std::optional<QString>, sessionId)

struct AiDirectOutputBean
{
    MOVRA_BEAN(AiDirectOutputBean, MOVRA_AI_DIRECT_OUTPUT_BEAN_FIELDS);
};

// The answer of a cloud AI application: its text and the session to continue.
#define MOVRA_AI_DIRECT_RESPONSE_BEAN_FIELDS(F)                                                    \
    F(std::optional<AiDirectOutputBean>, output)                                                   \
    F(std::optional<QString>, requestId)

struct AiDirectResponseBean
{
    MOVRA_BEAN(AiDirectResponseBean, MOVRA_AI_DIRECT_RESPONSE_BEAN_FIELDS);
};

} // namespace movra::shared
