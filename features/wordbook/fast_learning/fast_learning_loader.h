#pragma once

// The data side of fast learning: the cards of each word source, the word
// detail of the current card as a word-learning state, the hand-over of a
// finished session to the summary page and the two display settings.
// Keeps nothing but the way to the wordbook repository, read anew for each
// request.

#include "features/wordbook/fast_learning/fast_learning_settings.h"
#include "features/wordbook/fast_learning/fast_learning_state.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::platform {
class Ref;
}

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::fast_learning {

class FastLearningLoader
{
public:
    using RepositoryReader = std::function<std::shared_ptr<WordBookRepository>()>;

    explicit FastLearningLoader(RepositoryReader repository);
    // Reads wordBookRepositoryProvider through `ref`, which must outlive
    // the loader (the controller that owns both).
    explicit FastLearningLoader(platform::Ref &ref);

    // The state with the source's cards (isknow 0), one drawer entry each,
    // the cursor kept when it falls inside the list (else 0) and its card
    // selected. Never raises: an unknown source or a failed request keeps
    // the cards and sets errorMessage.
    QCoro::Task<FastLearningState> loadList(FastLearningState state) const;

    // The detail of the selected card; none without a card, for an unknown
    // source or an answer without words. Raises the request's failure, the
    // format error of a review day that is no whole number above 0 (before
    // any request), and a wordIndex outside the answer's words.
    QCoro::Task<std::optional<WordLearningState>> loadDetailState(FastLearningState state) const;

    static WordLearningState buildDetailState(const BookUnitWordBean &word,
                                              std::vector<BookUnitWordBean> wordsList = {},
                                              qint64 wordsCurrentIndex = 0);

    // "wordsIdList" (decimal texts), then "wordsList" (the cards' JSON
    // array); true when the store took both.
    static bool saveCompleteStorage(const std::vector<qint64> &wordIds, const std::vector<FastQuestionsBean> &cards);

    // Never fails: the defaults for anything missing or unreadable.
    static FastLearningSettings loadSettings();
    // The store's success flag.
    static bool saveSettings(const FastLearningSettings &settings);

private:
    RepositoryReader repository_;
};

} // namespace movra::features::wordbook::fast_learning
