/*
 * Builds the practice's first record from the route's parameters and gives bounds-checked access
 * to its words and their options.
 */
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

namespace movra::features::wordbook::vocabulary_choice_practice {

VocabularyChoicePracticeState VocabularyChoicePracticeState::initial(const router::VocabularyChoicePracticeParams &params)
{
    // Fields the route does not set keep their defaults; loading stays true until a later record
    // replaces this one.
    VocabularyChoicePracticeState state;
    state.selectType = params.selectType;
    state.exerciseType = params.exerciseType;
    state.bookId = params.bookId;
    state.bookType = params.bookType;
    state.wordsType = params.wordsType;
    state.courseId = params.courseId;
    state.reviewDay = params.reviewDay;
    return state;
}

const UserBookWordsStudyItemBean *VocabularyChoicePracticeState::currentObj() const
{
    // With 3 words, indexes 0 to 2 give a word and -1 or 3 gives null. The pointer is valid only
    // while list is unchanged.
    if (currentIndex < 0 || currentIndex >= static_cast<qint64>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(currentIndex)];
}

const std::vector<WordsExercisesResultBean> &choiceOptionsOf(const UserBookWordsStudyItemBean &word)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<WordsExercisesResultBean> none;
    return word.optionsList ? *word.optionsList : none;
}

} // namespace movra::features::wordbook::vocabulary_choice_practice
