/*
 * Builds evaluation requests for a word or a sentence and names the target types for telemetry;
 * what a factory leaves unset, such as locale or accent, stays empty and is left out of the
 * events.
 */
#include "vanto_audio/src/telemetry/voice_evaluation_request.h"

namespace movra::vanto_audio {

QString voiceEvaluationTargetTypeName(VoiceEvaluationTargetType type)
{
    switch (type) {
    case VoiceEvaluationTargetType::word:
        return QStringLiteral("word");
    case VoiceEvaluationTargetType::sentence:
        return QStringLiteral("sentence");
    case VoiceEvaluationTargetType::passageSegment:
        return QStringLiteral("passageSegment");
    }
    // Reached only by a value outside the enumerators; the name is then a null QString.
    return {};
}

VoiceEvaluationRequest VoiceEvaluationRequest::word(QString artifactPath, QString word, QString wordBasicId)
{
    VoiceEvaluationRequest request;
    request.targetType = VoiceEvaluationTargetType::word;
    request.artifactPath = std::move(artifactPath);
    request.referenceText = std::move(word);
    request.targetId = std::move(wordBasicId);
    return request;
}

// Sets no targetId, so the request's events carry no target_id unless the caller adds one.
VoiceEvaluationRequest VoiceEvaluationRequest::sentence(QString artifactPath, QString sentence)
{
    VoiceEvaluationRequest request;
    request.targetType = VoiceEvaluationTargetType::sentence;
    request.artifactPath = std::move(artifactPath);
    request.referenceText = std::move(sentence);
    return request;
}

} // namespace movra::vanto_audio
