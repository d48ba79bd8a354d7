#pragma once

// The learned and mastered word lists' beans: one word (the same nine
// fields for a studied and a mastered word) and one page of each list.
// Every field may be absent; absent values are written as null.

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::reading {

#define MOVRA_USER_PROGRESS_WORD_FIELDS(F)                                                         \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, studyWordId)                                                          \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// One word of the learned list as the server sends it.
struct UserStudyWordBean
{
    MOVRA_BEAN(UserStudyWordBean, MOVRA_USER_PROGRESS_WORD_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserStudyWordBean);

// One word of the mastered list, and the row of both lists.
struct UserMasterWordBean
{
    MOVRA_BEAN(UserMasterWordBean, MOVRA_USER_PROGRESS_WORD_FIELDS);

    // The same nine fields of a learned word.
    static UserMasterWordBean of(const UserStudyWordBean &word);
};
MOVRA_SHARED_BEAN_EXTRAS(UserMasterWordBean);

#define MOVRA_USER_STUDY_WORD_PAGE_BEAN_FIELDS(F)                                                  \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastStudyId)                                                          \
    F(std::optional<std::vector<UserStudyWordBean>>, studyWordBeans)                               \
    F(std::optional<qint64>, totalSize)

// One page of the learned list; haveNextPage 1: another page follows.
struct UserStudyWordPageBean
{
    MOVRA_BEAN(UserStudyWordPageBean, MOVRA_USER_STUDY_WORD_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserStudyWordPageBean);

#define MOVRA_USER_MASTER_WORD_PAGE_BEAN_FIELDS(F)                                                 \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastMasterId)                                                         \
    F(std::optional<std::vector<UserMasterWordBean>>, masterWordBeans)                             \
    F(std::optional<qint64>, totalSize)

// One page of the mastered list.
struct UserMasterWordPageBean
{
    MOVRA_BEAN(UserMasterWordPageBean, MOVRA_USER_MASTER_WORD_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserMasterWordPageBean);

} // namespace movra::features::reading
