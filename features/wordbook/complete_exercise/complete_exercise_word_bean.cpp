/*
 * Generates the bean's shared code from its field list and resolves the paired fields of the two
 * stored word shapes into one id, one text and one meaning.
 */
#include "features/wordbook/complete_exercise/complete_exercise_word_bean.h"

namespace movra::features::wordbook::complete_exercise {

MOVRA_BEAN_DEFINE(CompleteExerciseWordBean, MOVRA_COMPLETE_EXERCISE_WORD_BEAN_FIELDS)
MOVRA_BEAN_COPY_WITH_DEFINE(CompleteExerciseWordBean, CompleteExerciseWordBeanChanges,
                            MOVRA_COMPLETE_EXERCISE_WORD_BEAN_FIELDS)

qint64 CompleteExerciseWordBean::wordId() const
{
    if (wordBasicId)
        return *wordBasicId;
    return autoId.value_or(0);
}

QString CompleteExerciseWordBean::displayWord() const
{
    // Presence decides here, not content: an empty wordName wins over a filled name, whereas
    // firstTranslate() passes over an empty list.
    if (wordName)
        return *wordName;
    return name.value_or(QString());
}

QString CompleteExerciseWordBean::firstTranslate() const
{
    if (wordTranslateList && !wordTranslateList->isEmpty())
        return wordTranslateList->first();
    if (chinese && !chinese->isEmpty())
        return chinese->first();
    return {};
}

} // namespace movra::features::wordbook::complete_exercise
