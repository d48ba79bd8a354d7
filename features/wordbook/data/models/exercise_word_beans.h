#pragma once

// The exercise word list that spelling, dictation, the English-Chinese
// selection, choice practice and the reading test work on. Every field is
// optional without a default; integers take any JSON number and keep its
// integer part; writers write every key in order, absent as null.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One exercise word; autoId is its wordsBasicId.
#define MOVRA_USER_BOOK_WORDS_STUDY_ITEM_BEAN_FIELDS(F)                                            \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QStringList>, chinese)                                                         \
    F(std::optional<QString>, chineseVoice)                                                        \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<QStringList>, completeChinese)                                                 \
    F(std::optional<BookUnitWordsSyllableDataBean>, enSyllableSplitData)                           \
    F(std::optional<BookUnitWordsPhonicsDataBean>, exercisePhonicsSplitData)                       \
    F(std::optional<QString>, letter)                                                              \
    F(std::optional<QString>, letterEn)                                                            \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<std::vector<WordsExercisesResultBean>>, optionsList)                           \
    F(std::optional<BookUnitWordsPhonicsDataBean>, phonicsSplitData)                               \
    F(std::optional<QString>, voice)                                                               \
    F(std::optional<QString>, voiceEn)                                                             \
    F(std::optional<QString>, wordBookTranslate)

struct UserBookWordsStudyItemBean
{
    MOVRA_BEAN(UserBookWordsStudyItemBean, MOVRA_USER_BOOK_WORDS_STUDY_ITEM_BEAN_FIELDS);

    // An absent mark counts as not collected.
    bool isCollected() const { return collectStatus.value_or(0) == 1; }
    // The word's audio for the pupil's accent: voice for American, voiceEn
    // otherwise, each falling back to the other when empty.
    QString voiceFor(bool american) const;
};
MOVRA_SHARED_BEAN_EXTRAS(UserBookWordsStudyItemBean);

// The data of every exercise-list reply; a missing list is no words.
#define MOVRA_USER_BOOK_WORDS_STUDY_BEAN_FIELDS(F)                                                 \
    F(std::optional<std::vector<UserBookWordsStudyItemBean>>, wordsList)

struct UserBookWordsStudyBean
{
    MOVRA_BEAN(UserBookWordsStudyBean, MOVRA_USER_BOOK_WORDS_STUDY_BEAN_FIELDS);

    const std::vector<UserBookWordsStudyItemBean> &words() const;
};
MOVRA_SHARED_BEAN_EXTRAS(UserBookWordsStudyBean);

} // namespace movra::features::wordbook
