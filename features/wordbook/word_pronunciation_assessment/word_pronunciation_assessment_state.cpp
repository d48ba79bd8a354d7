/*
 * Builds the reading test's first state, looks up its current word and stored results, and turns
 * an evaluation into a result record. It works on the values passed in and keeps nothing between
 * calls.
 */
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_state.h"

#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"

#include <algorithm>

namespace movra::features::wordbook::word_pronunciation_assessment {

WordPronunciationAssessmentState
WordPronunciationAssessmentState::initial(const router::WordPronunciationAssessmentParams &params)
{
    WordPronunciationAssessmentState state;
    state.params = withSceneBook(params);
    return state;
}

const UserBookWordsStudyItemBean *WordPronunciationAssessmentState::currentObj() const
{
    if (list.empty())
        return nullptr;
    // Clamping lets an index outlive a shorter list: with 3 words, 7 gives the last one and -1 the
    // first. The pointer is valid only while the list is unchanged.
    const int last = static_cast<int>(list.size()) - 1;
    return &list[static_cast<std::size_t>(std::clamp(currentIndex, 0, last))];
}

std::optional<WordPronunciationAssessmentResult> WordPronunciationAssessmentState::resultOf(qint64 wordId) const
{
    const auto found = testResults.find(wordId);
    if (found == testResults.end())
        return std::nullopt;
    return found->second;
}

WordPronunciationAssessmentResult assessmentResultOf(const shared::VoiceEvaluationBean &bean, QString recordedPath)
{
    WordPronunciationAssessmentResult result;
    result.score = wordLearningScoreFromText(bean.score).value_or(0);
    // Dividing by 20.0 keeps the fraction; an integer division would turn 85 into 4.
    result.rate = result.score / 20.0;
    result.textScoreList = bean.textScoreList.value_or(std::vector<shared::VoiceEvaluationWordBean>{});
    result.recordedPath = std::move(recordedPath);
    return result;
}

} // namespace movra::features::wordbook::word_pronunciation_assessment
