#pragma once

// Fetches the candy-rush boards of a game's word source and reports the
// daily task; keeps nothing between calls.

#include "features/wordbook/candy_rush/candy_rush_state.h"

#include "core/network/data_response.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::candy_rush {

class CandyRushLoader
{
public:
    explicit CandyRushLoader(std::shared_ptr<WordBookRepository> repository);

    // The next board of state's source, leaving out the words matched so
    // far (idList = rightWordsId); home plays the checked words.
    QCoro::Task<core::DataResponse<WordsCrushResult>> loadWordsList(CandyRushState state) const;
    // The state with the next board; never raises: a failure keeps the
    // board and sets errorMessage (core::userFacingErrorMessage).
    QCoro::Task<CandyRushState> loadWords(CandyRushState state) const;
    // The daily task report; every failure swallowed.
    QCoro::Task<void> taskDaily() const;

    // What a fetch changed (cards, wordsNum, pairs left, loading, error),
    // put onto the state that is current when its answer arrives.
    static CandyRushState applyBoard(CandyRushState current, const CandyRushState &fetched);

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::candy_rush
