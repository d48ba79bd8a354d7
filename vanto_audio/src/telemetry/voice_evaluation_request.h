#pragma once

#include <QString>

#include <optional>

namespace movra::vanto_audio {

enum class VoiceEvaluationTargetType { word, sentence, passageSegment };

// "word", "sentence", "passageSegment": what telemetry and error reports carry.
QString voiceEvaluationTargetTypeName(VoiceEvaluationTargetType type);

// One recording to score against its reference text.
struct VoiceEvaluationRequest
{
    VoiceEvaluationTargetType targetType = VoiceEvaluationTargetType::sentence;
    // The recorded WAV or MP3 file.
    QString artifactPath;
    QString referenceText;
    // The word's basic id; required for words, ignored otherwise.
    std::optional<QString> targetId;
    std::optional<QString> locale;
    std::optional<QString> accent;
    std::optional<QString> requestId;

    static VoiceEvaluationRequest word(QString artifactPath, QString word, QString wordBasicId);
    static VoiceEvaluationRequest sentence(QString artifactPath, QString sentence);

    bool operator==(const VoiceEvaluationRequest &) const = default;
};

} // namespace movra::vanto_audio
