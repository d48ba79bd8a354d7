/*
 * Models the language model's answer, both as one complete JSON object and as the events of a
 * stream. A stream event can carry a whole ArkResponseBean, so the two request paths share the
 * same check, requireCompletedText. Most fields are optional, and the code that reads them decides
 * what an absent one means.
 */
#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

// outputText counts a part only when type is "output_text" and text is present.
#define MOVRA_ARK_TEXT_BEAN_FIELDS(F)                                                              \
    F(std::optional<QString>, type)                                                                \
    F(std::optional<QString>, text)

struct ArkTextBean
{
    MOVRA_BEAN(ArkTextBean, MOVRA_ARK_TEXT_BEAN_FIELDS);
};

// The presence of this object alone makes an answer fail; without a message, requireCompletedText
// falls back to a fixed text.
#define MOVRA_ARK_ERROR_BEAN_FIELDS(F)                                                             \
    F(std::optional<QString>, code)                                                                \
    F(std::optional<QString>, message)

struct ArkErrorBean
{
    MOVRA_BEAN(ArkErrorBean, MOVRA_ARK_ERROR_BEAN_FIELDS);
};

// type and role decide whether outputText reads the item. An item without a role is skipped,
// because an empty optional does not equal "assistant".
#define MOVRA_ARK_OUTPUT_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, type)                                                                \
    F(std::optional<QString>, role)                                                                \
    F(std::vector<ArkTextBean>, content)

struct ArkOutputBean
{
    MOVRA_BEAN(ArkOutputBean, MOVRA_ARK_OUTPUT_BEAN_FIELDS);
};

// output is a plain vector, so outputText can loop over it without a presence test.
#define MOVRA_ARK_RESPONSE_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, id)                                                                  \
    F(std::optional<QString>, status)                                                              \
    F(std::vector<ArkOutputBean>, output)                                                          \
    F(std::optional<ArkErrorBean>, error)

struct ArkResponseBean
{
    MOVRA_BEAN(ArkResponseBean, MOVRA_ARK_RESPONSE_BEAN_FIELDS);

    // The "output_text" items of the assistant's "message" outputs, joined.
    QString outputText() const;
    // The trimmed output text of a completed answer without error. Throws
    // StateError: "AI 未返回文本" for a completed answer without text,
    // otherwise the error's message or "AI 回复未完成".
    QString requireCompletedText() const;
};

// One flat list serves all event types. handleEvent looks at type first and then reads what that
// type needs: delta for growing text, response for a completion, response and then message for a
// failure.
#define MOVRA_ARK_STREAM_EVENT_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, type)                                                                \
    F(std::optional<QString>, delta)                                                               \
    F(std::optional<QString>, code)                                                                \
    F(std::optional<QString>, message)                                                             \
    F(std::optional<ArkResponseBean>, response)

// One event of the stream.
struct ArkStreamEventBean
{
    MOVRA_BEAN(ArkStreamEventBean, MOVRA_ARK_STREAM_EVENT_BEAN_FIELDS);
};

} // namespace movra::shared
