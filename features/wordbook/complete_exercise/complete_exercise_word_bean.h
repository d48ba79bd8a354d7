#pragma once

// One word of the exercise summary, as the finished exercise stored it:
// the English-Chinese selection's exercise words (autoId, name, chinese)
// and fast learning's cards (wordBasicId, wordName, wordTranslateList,
// isknow) both read into it. Every field optional; the writer writes the
// nine keys in order, absent as null.

#include "features/wordbook/data/models/bean_copy_with.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace movra::features::wordbook::complete_exercise {

// isknow: 1 not known, 2 known; collectStatus and wrongStatus: 1 marked.
#define MOVRA_COMPLETE_EXERCISE_WORD_BEAN_FIELDS(F)                                                \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, wordBasicId)                                                          \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QStringList>, chinese)                                                         \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<qint64>, isknow)                                                               \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, wrongStatus)

struct CompleteExerciseWordBeanChanges
{
    MOVRA_COMPLETE_EXERCISE_WORD_BEAN_FIELDS(MOVRA_BEAN_CHANGE_MEMBER)
};

struct CompleteExerciseWordBean
{
    MOVRA_BEAN(CompleteExerciseWordBean, MOVRA_COMPLETE_EXERCISE_WORD_BEAN_FIELDS);
    CompleteExerciseWordBean copyWith(const CompleteExerciseWordBeanChanges &changes) const;

    // wordBasicId, else autoId, else 0.
    qint64 wordId() const;
    // wordName, else name, else empty.
    QString displayWord() const;
    // The first meaning of wordTranslateList, else of chinese, else empty.
    QString firstTranslate() const;
    bool isCollected() const { return collectStatus.value_or(0) == 1; }
    bool inWrongBook() const { return wrongStatus.value_or(0) == 1; }
};

} // namespace movra::features::wordbook::complete_exercise
