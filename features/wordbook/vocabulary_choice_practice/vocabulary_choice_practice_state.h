#pragma once

// The choice practice's state record, replaced as a whole on every change,
// and the results of an answer and the page's sound phases.

#include "features/wordbook/data/models/exercise_word_beans.h"

#include "router/wordbook_params.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::vocabulary_choice_practice {

struct VocabularyChoicePracticeState
{
    router::FastSelectType selectType = router::FastSelectType::bookUnit;
    qint64 exerciseType = 2;
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 wordsType = 0;
    qint64 courseId = 0;
    // Fixed: the practice asks the source's own list, unfiltered.
    qint64 selfBookId = -1;
    qint64 unitId = 0;
    QString reviewDay;
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    std::vector<UserBookWordsStudyItemBean> list;
    qint64 currentIndex = 0;
    // One mark per option of the current word: 0 not chosen, 1 right, 2 wrong.
    std::vector<int> optionResults;
    bool loading = true;
    std::optional<QString> errorMessage;

    bool operator==(const VocabularyChoicePracticeState &) const = default;

    // The first record of `params`: no words yet, loading.
    static VocabularyChoicePracticeState initial(const router::VocabularyChoicePracticeParams &params);

    // list[currentIndex]; none for an empty list or an index outside it.
    const UserBookWordsStudyItemBean *currentObj() const;
};

// The options of `word`: none when it has no optionsList.
const std::vector<WordsExercisesResultBean> &choiceOptionsOf(const UserBookWordsStudyItemBean &word);

enum class VocabularyChoicePracticeAnswerResult { ignored, correct, wrong };

enum class VocabularyChoicePracticeAudioPhase { idle, playingWord, correctDing, correctWordVoice };

} // namespace movra::features::wordbook::vocabulary_choice_practice
