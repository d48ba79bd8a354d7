#pragma once

// The whole state of one spelling exercise, replaced as a whole on every
// change. Modes by tab index: 0 syllable tiles (type id 1), 1 phonics tiles
// (type id 2), 2 typed letters (type id 3).

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/spell_left_nav_item.h"
#include "features/wordbook/spell_exercise/spell_exercise_form.h"
#include "features/wordbook/spell_exercise/spell_letter_tile.h"

#include "router/wordbook_params.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook::spell_exercise {

inline constexpr int kSyllableTiles = 1;
inline constexpr int kPhonicsTiles = 2;
inline constexpr int kTypedLetters = 3;

struct SpellExerciseState
{
    router::SpellExerciseParams params;
    std::vector<UserBookWordsStudyItemBean> list;
    std::vector<SpellLeftNavItem> leftNavList;
    int currentIndex = 0;
    int showCurrentTypeIndex = 0;
    int showCurrentTypeId = 1;
    std::optional<UserBookWordsStudyItemBean> currentObj;
    // The answer boxes in word order, and the box the next option goes to
    // (-1 when every box is filled).
    std::vector<SpellLetterTile> selectedList;
    int selectCursorIndex = 0;
    // Judgements: -1 not judged, 1 right, 2 wrong.
    int spellCorrectly = -1;
    std::vector<SpellLetterTile> selectOptions;
    QString inputValue;
    int inputCorrectly = -1;
    // The current word's letters, lower case (typed letters only).
    QStringList wordLetterList;
    bool showWord = false;
    bool customKeyboardShow = true;
    SpellExerciseForm form;
    std::vector<qint64> wordsErrorList;
    bool loading = true;
    std::optional<QString> errorMessage;

    // The state an exercise opens with: the mode of the record's tab.
    static SpellExerciseState initial(router::SpellExerciseParams params, SpellExerciseForm form);

    bool operator==(const SpellExerciseState &) const = default;
};

} // namespace movra::features::wordbook::spell_exercise
