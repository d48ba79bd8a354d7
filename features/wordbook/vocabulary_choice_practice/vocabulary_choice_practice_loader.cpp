/*
 * Decides from the select type whether there is anything to fetch, then derives the word source
 * from the state and awaits the repository's reply. Errors are not caught here: they reach whoever
 * awaits the task, and the controller's reload() turns them into a message.
 */
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::vocabulary_choice_practice {

using router::FastSelectType;

VocabularyChoicePracticeLoader::VocabularyChoicePracticeLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<std::vector<UserBookWordsStudyItemBean>>
VocabularyChoicePracticeLoader::loadList(VocabularyChoicePracticeState state) const
{
    // Comes before the repository check, so these three types give their empty list even without a
    // repository.
    switch (state.selectType) {
    case FastSelectType::scene:
    case FastSelectType::master:
    case FastSelectType::study:
        co_return std::vector<UserBookWordsStudyItemBean>{};
    default:
        break;
    }
    if (!repository_)
        throw std::logic_error("VocabularyChoicePracticeLoader without a repository");
    // The record carries the fixed selfBookId -1, unitId 0 and both
    // frequency filters 0; no entry source or order: the modal source in
    // normal order.
    const ExerciseWordSource source = ExerciseWordSource::of(state);
    auto fetching = fetchExerciseWords(*repository_, source, {.spellFlg = 0, .useOptions = 1});
    const auto reply = co_await std::move(fetching);
    // A reply without a word list counts as an empty one, not as a failure.
    co_return reply.data.wordsList.value_or(std::vector<UserBookWordsStudyItemBean>{});
}

} // namespace movra::features::wordbook::vocabulary_choice_practice
