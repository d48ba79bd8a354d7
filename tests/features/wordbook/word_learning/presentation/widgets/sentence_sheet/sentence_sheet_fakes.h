#pragma once

// A sentence evaluation the test answers by hand, and the beans it answers
// with.

#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_session.h"

#include "vanto_audio/src/audio/audio_slot.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::test {

using SentenceAnswer = std::optional<shared::VoiceEvaluationBean>;

// Each call is kept with a slot that the test fills (or fails).
class ScriptedSentenceEvaluation
{
public:
    struct Ask
    {
        QString path;
        QString text;
    };

    std::vector<Ask> asks;
    std::vector<vanto_audio::AudioSlot<SentenceAnswer>> answers;

    SentencePronunciationSession::Evaluate callback()
    {
        return [this](QString path, QString text) -> QCoro::Task<SentenceAnswer> {
            asks.push_back({path, text});
            vanto_audio::AudioSlot<SentenceAnswer> slot;
            answers.push_back(slot);
            co_return co_await slot.wait();
        };
    }
    void answer(SentenceAnswer bean) { answers.back().complete(std::move(bean)); }
};

// The four score texts; none leaves the key out.
inline shared::VoiceEvaluationBean sentenceScores(std::optional<QString> score, std::optional<QString> completion,
                                                  std::optional<QString> accuracy, std::optional<QString> fluency)
{
    shared::VoiceEvaluationBean bean;
    bean.score = std::move(score);
    bean.pronCompletion = std::move(completion);
    bean.pronAccuracy = std::move(accuracy);
    bean.pronFluency = std::move(fluency);
    return bean;
}

} // namespace movra::features::wordbook::test
