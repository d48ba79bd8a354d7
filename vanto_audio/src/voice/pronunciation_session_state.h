#pragma once

#include "vanto_audio/src/audio/pronunciation_playback.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace movra::vanto_audio {

// What a pronunciation exercise shows: replaced as a whole on every change.
class PronunciationSessionState
{
    Q_GADGET
    Q_PROPERTY(bool recording MEMBER recording)
    Q_PROPERTY(bool validRecording MEMBER validRecording)
    Q_PROPERTY(bool evaluating MEMBER evaluating)
    Q_PROPERTY(QString recordedPath READ recordedPathText)
    Q_PROPERTY(QString playback READ playbackName)

public:
    // The fields a copy changes; a field left empty keeps its value (so a
    // path cannot be set back to none through it).
    struct Changes
    {
        std::optional<bool> recording;
        std::optional<bool> validRecording;
        std::optional<bool> evaluating;
        std::optional<QString> recordedPath;
        std::optional<PronunciationPlayback> playback;
    };

    bool recording = false;
    bool validRecording = false;
    bool evaluating = false;
    std::optional<QString> recordedPath;
    PronunciationPlayback playback = PronunciationPlayback::none;

    PronunciationSessionState copyWith(const Changes &changes) const;
    QString recordedPathText() const { return recordedPath.value_or(QString()); }
    // "none", "standard", "word", "recording" or "feedback".
    QString playbackName() const;

    bool operator==(const PronunciationSessionState &) const = default;
};

// The attempt counter: an answer belongs to the attempt that asked for it
// and counts only while no later attempt or invalidation came.
class SpeechEvaluationAttempt
{
public:
    int take() { return ++value_; }
    void invalidate() { ++value_; }
    int value() const { return value_; }

private:
    int value_ = 0;
};

} // namespace movra::vanto_audio

Q_DECLARE_METATYPE(movra::vanto_audio::PronunciationSessionState)
