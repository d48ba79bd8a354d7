#pragma once

#include "shared/evaluation/voice_evaluation_bean.h"
#include "vanto_audio/src/voice/pronunciation_session_state.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// Which of the read step's sounds is playing; the record area's mark is
// -1, 2 or 3.
enum class WordLearningVoicePlayback { none, standard, recording };
WordLearningVoicePlayback wordLearningVoicePlaybackOf(vanto_audio::PronunciationPlayback playback);
int wordLearningVoicePlaybackMark(WordLearningVoicePlayback playback);

// What the read step shows: the pronunciation state and the last evaluation.
struct WordLearningVoiceState
{
    vanto_audio::PronunciationSessionState pronunciation;
    std::optional<shared::VoiceEvaluationBean> evaluation;

    // -1 without an evaluation; else its score text read as a whole number
    // (a fraction rounded half up), 0 when absent or not a number.
    int score() const;
    // Stars out of 5: score / 20, 0 without an evaluation.
    double rate() const;
    // The per-word results; none without an evaluation.
    std::optional<std::vector<shared::VoiceEvaluationWordBean>> textScoreList() const;
    WordLearningVoicePlayback playback() const { return wordLearningVoicePlaybackOf(pronunciation.playback); }
    bool hasRecording() const { return pronunciation.recordedPath && !pronunciation.recordedPath->isEmpty(); }

    bool operator==(const WordLearningVoiceState &) const = default;
};

} // namespace movra::features::wordbook
