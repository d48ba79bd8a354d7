/*
 * Describes an evaluation answer as three nested beans: the whole recording holds a list of words,
 * and each word holds a list of phones. Each bean's fields stand once in a list macro, which both
 * the struct and its definition in the source file expand. The beans are declared from the inside
 * out, because an outer list names the inner type.
 */
#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

// F receives a type and a field name per entry. A type with a comma outside parentheses, such as a
// two-argument map, would be split into extra macro arguments.
#define MOVRA_VOICE_EVALUATION_PHONE_BEAN_FIELDS(F)                                                \
    F(std::optional<QString>, ipaId)                                                               \
    F(std::optional<QString>, phone)                                                               \
    F(std::optional<qint64>, phoneScore)                                                           \
    F(std::optional<QString>, phoneSymbol)                                                         \
    F(std::optional<QString>, wordsColor)

// One phone of an evaluated word.
struct VoiceEvaluationPhoneBean
{
    MOVRA_BEAN(VoiceEvaluationPhoneBean, MOVRA_VOICE_EVALUATION_PHONE_BEAN_FIELDS);
};

// phoneScore is an integer but wordScore is text, so the two cannot be compared without a
// conversion.
#define MOVRA_VOICE_EVALUATION_WORD_BEAN_FIELDS(F)                                                 \
    F(std::optional<std::vector<VoiceEvaluationPhoneBean>>, phoneList)                             \
    F(std::optional<qint64>, underLine)                                                            \
    F(std::optional<QString>, wordScore)                                                           \
    F(std::optional<QString>, words)                                                               \
    F(std::optional<QString>, wordsBackgroundColor)                                                \
    F(std::optional<QString>, wordsColor)

// One word of the reference text with its score and colours.
struct VoiceEvaluationWordBean
{
    MOVRA_BEAN(VoiceEvaluationWordBean, MOVRA_VOICE_EVALUATION_WORD_BEAN_FIELDS);
};

// An absent textScoreList is distinct from an empty one, so test the optional before walking the
// words.
#define MOVRA_VOICE_EVALUATION_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, pronAccuracy)                                                        \
    F(std::optional<QString>, pronCompletion)                                                      \
    F(std::optional<QString>, pronFluency)                                                         \
    F(std::optional<QString>, score)                                                               \
    F(std::optional<std::vector<VoiceEvaluationWordBean>>, textScoreList)

// The score of one recording.
struct VoiceEvaluationBean
{
    MOVRA_BEAN(VoiceEvaluationBean, MOVRA_VOICE_EVALUATION_BEAN_FIELDS);
};

} // namespace movra::shared
