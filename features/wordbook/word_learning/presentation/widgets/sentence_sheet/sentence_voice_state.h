#pragma once

// What the sentence read-after sheet shows: replaced as a whole on every
// change of its SentencePronunciationSession.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace movra::features::wordbook {

enum class SentencePlayback { none, standard, recording };

struct SentenceVoiceState
{
    // The fields a copy changes; an empty one keeps its value, so the
    // recorded path never goes back to none.
    struct Changes
    {
        std::optional<bool> recording;
        std::optional<bool> evaluating;
        std::optional<bool> showTranslation;
        std::optional<QString> recordedPath;
        std::optional<int> score;
        std::optional<int> completion;
        std::optional<int> accuracy;
        std::optional<int> fluency;
        std::optional<SentencePlayback> playback;
        // All four scores become -1, whatever else is given.
        bool clearScore = false;
    };

    bool recording = false;
    bool evaluating = false;
    bool showTranslation = true;
    std::optional<QString> recordedPath;
    // -1: none.
    int score = -1;
    int completion = -1;
    int accuracy = -1;
    int fluency = -1;
    SentencePlayback playback = SentencePlayback::none;

    SentenceVoiceState copyWith(const Changes &changes) const;
    // Stars out of five: max(score, 0) × 5 / 100 within 0 .. 5.
    double rate() const;
    // For QML: the fields ("playback" as "none", "standard" or "recording",
    // "recordedPath" "" for none) and "rate".
    QVariantMap toVariantMap() const;

    bool operator==(const SentenceVoiceState &) const = default;
};

} // namespace movra::features::wordbook
