#pragma once

// Loads the selection's words for its source (with their answer options),
// keeps the exercise's setting and hands the finished exercise to the
// summary page through the preferences store; keeps nothing between calls.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook {
class SpellExerciseRepositoryMixin;
}

namespace movra::features::wordbook::english_chinese_selection {

class EnglishChineseSelectionLoader
{
public:
    explicit EnglishChineseSelectionLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository);

    // The words of state.params; never raises: a failure keeps the lists as
    // they were and sets errorMessage (exerciseLoadErrorMessage). A reload
    // keeps the originalList of the first load.
    QCoro::Task<EnglishChineseSelectionState> initList(EnglishChineseSelectionState state) const;

    // The stored option, or the default; never fails.
    static ChineseSelectionOption loadOption();
    static void saveOption(const ChineseSelectionOption &option);
    // "wordsIdList": the right ids, then the wrong ones; "wordsList": the
    // originalList (the list while none) as JSON. Readable at once.
    static void saveExerciseResult(const EnglishChineseSelectionState &state);

private:
    std::shared_ptr<SpellExerciseRepositoryMixin> repository_;
};

} // namespace movra::features::wordbook::english_chinese_selection
