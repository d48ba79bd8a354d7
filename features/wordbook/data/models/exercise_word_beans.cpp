/*
 * Defines the exercise word beans from their field lists, with an audio choice that falls back
 * between accents and a list accessor that hides an absent list.
 */
#include "features/wordbook/data/models/exercise_word_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(UserBookWordsStudyItemBean, MOVRA_USER_BOOK_WORDS_STUDY_ITEM_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserBookWordsStudyItemBean)
MOVRA_BEAN_DEFINE(UserBookWordsStudyBean, MOVRA_USER_BOOK_WORDS_STUDY_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserBookWordsStudyBean)

QString UserBookWordsStudyItemBean::voiceFor(bool american) const
{
    const QString us = voice.value_or(QString());
    const QString uk = voiceEn.value_or(QString());
    // With voice empty and voiceEn "a.mp3", both accents give "a.mp3"; the result is empty only
    // when both are.
    if (american)
        return us.isEmpty() ? uk : us;
    return uk.isEmpty() ? us : uk;
}

const std::vector<UserBookWordsStudyItemBean> &UserBookWordsStudyBean::words() const
{
    // The accessor returns a reference, so the empty list must outlive the call; static storage
    // ensures that.
    static const std::vector<UserBookWordsStudyItemBean> none;
    // A present list is returned without copying, so the reference is valid only while this bean
    // lives and keeps its wordsList.
    return wordsList ? *wordsList : none;
}

} // namespace movra::features::wordbook
