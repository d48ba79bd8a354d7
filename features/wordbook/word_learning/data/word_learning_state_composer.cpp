/*
 * Builds the next page state from a loaded detail, or from the little that is known before it
 * loads. Both composers copy the incoming state and overwrite chosen fields, so whatever they
 * leave unset carries over. The detail path ends with the learned-on-view rule, the prefill path
 * does not. The inputs stay as they were; a new value is returned.
 */
#include "features/wordbook/word_learning/data/word_learning_state_composer.h"

#include <algorithm>

namespace movra::features::wordbook {

std::optional<WordLearningState> WordLearningStateComposer::composeDetail(const WordLearningState &state,
                                                                          const WordLearningDetail &detail,
                                                                          const std::vector<WordTabBean> &tabs)
{
    if (!detail.selectWordObject)
        return std::nullopt;
    WordLearningState next = state;
    next.tabsList = tabs;
    next.wordsList = detail.wordsList;
    next.wordsCurrentIndex = detail.wordsCurrentIndex;
    next.selectWordObject = detail.selectWordObject;
    next.sentencesTypeShow = detail.sentencesTypeShow;
    next.studyMode = StudyMode::automatic;
    // Sentence mode is derived from the show type, so the two agree after each load.
    next.isSentenceMode = detail.sentencesTypeShow == WordSentencesShowType::sentences ||
                          detail.sentencesTypeShow == WordSentencesShowType::both;
    next.isMastered = detail.selectWordObject->isMastered();
    next.isCollected = detail.selectWordObject->isCollected();
    // A message carried over in the incoming state would otherwise stay beside the newly loaded
    // word.
    next.errorMessage.reset();
    return applyLearningStatus(next);
}

WordLearningState WordLearningStateComposer::composePrefill(const WordLearningState &state,
                                                            const WordLearningPrefill &prefill)
{
    WordLearningState next = state;
    next.tabsList = prefill.tabsList;
    if (next.tabsList.empty()) {
        WordTabBean own;
        own.wordName = prefill.word.wordName;
        own.wordsBasicId = prefill.word.autoId;
        next.tabsList.push_back(std::move(own));
    }
    next.wordsList = {prefill.word};
    next.wordsCurrentIndex = 0;
    next.selectWordObject = prefill.word;
    next.isMastered = prefill.word.isMastered();
    next.isCollected = prefill.word.isCollected();
    // Set to 1 whatever the incoming state held; composeDetail leaves the revision alone.
    next.contentRevision = 1;
    return next;
}

WordLearningState WordLearningStateComposer::applyLearningStatus(const WordLearningState &state)
{
    if (state.learnMode() == core::StudyLearnMode::immediate)
        return withCurrentWordLearned(state);
    return state;
}

WordLearningState WordLearningStateComposer::withCurrentWordLearned(const WordLearningState &state)
{
    const qint64 id = state.selectedWordId();
    // Ids of zero or below are not recorded.
    if (id <= 0)
        return state;
    const auto &learned = state.learnedWordIdList;
    // Keeps the list free of duplicates: with {5, 7}, id 7 returns the state unchanged and id 9
    // gives {5, 7, 9}.
    if (std::find(learned.begin(), learned.end(), id) != learned.end())
        return state;
    WordLearningState next = state;
    next.learnedWordIdList.push_back(id);
    return next;
}

} // namespace movra::features::wordbook
