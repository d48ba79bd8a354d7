#pragma once

// Fetches the choice practice's words: the list of the state's word source
// with its options (spellFlg 0, useOptions 1); scene, master and study have
// none and give an empty list without a request. Keeps nothing between calls.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::vocabulary_choice_practice {

class VocabularyChoicePracticeLoader
{
public:
    explicit VocabularyChoicePracticeLoader(std::shared_ptr<WordBookRepository> repository);

    // Raises the repository's error, or the route format error of a bad
    // reviewDay for planReview.
    QCoro::Task<std::vector<UserBookWordsStudyItemBean>> loadList(VocabularyChoicePracticeState state) const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::vocabulary_choice_practice
