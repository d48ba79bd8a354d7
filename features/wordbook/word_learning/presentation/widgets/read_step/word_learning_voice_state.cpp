/*
 * Derives the read step's display values from the pronunciation state and the last evaluation.
 * Each value is computed on request, so none can lag behind the stored evaluation.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_state.h"

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"

namespace movra::features::wordbook {

WordLearningVoicePlayback wordLearningVoicePlaybackOf(vanto_audio::PronunciationPlayback playback)
{
    switch (playback) {
    case vanto_audio::PronunciationPlayback::standard: return WordLearningVoicePlayback::standard;
    case vanto_audio::PronunciationPlayback::recording: return WordLearningVoicePlayback::recording;
    // Any other playback kind counts as none, so the record area shows no mark for it.
    default: return WordLearningVoicePlayback::none;
    }
}

int wordLearningVoicePlaybackMark(WordLearningVoicePlayback playback)
{
    switch (playback) {
    case WordLearningVoicePlayback::standard: return 2;
    case WordLearningVoicePlayback::recording: return 3;
    case WordLearningVoicePlayback::none: break;
    }
    return -1;
}

int WordLearningVoiceState::score() const
{
    if (!evaluation)
        return -1;
    // An evaluation with unreadable text gives 0, which keeps it apart from -1 for no evaluation.
    return wordLearningScoreFromText(evaluation->score).value_or(0);
}

double WordLearningVoiceState::rate() const
{
    // A score of 86 gives 4.3. Without the test, the -1 of a missing evaluation would become
    // -0.05.
    return evaluation ? score() / 20.0 : 0.0;
}

std::optional<std::vector<shared::VoiceEvaluationWordBean>> WordLearningVoiceState::textScoreList() const
{
    // None means no evaluation, while an evaluation passes on its own list; the caller gets a
    // copy.
    if (!evaluation)
        return std::nullopt;
    return evaluation->textScoreList;
}

} // namespace movra::features::wordbook
