#pragma once

// The word tab strip of the word-learning page: tabs of the textbook, plan,
// custom-book and collect sources, and the rows of the list sources. Every
// field is optional without a default.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One tab; wordsBasicId loads its detail.
#define MOVRA_WORD_TAB_BEAN_FIELDS(F)                                                              \
    F(std::optional<qint64>, bookWordId)                                                           \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<qint64>, wordsBasicId)

struct WordTabBean
{
    MOVRA_BEAN(WordTabBean, MOVRA_WORD_TAB_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordTabBean);

// A tab strip with the asked word's place.
#define MOVRA_WORD_TAB_LIST_BEAN_FIELDS(F)                                                         \
    F(std::optional<std::vector<WordTabBean>>, topList)                                            \
    F(std::optional<qint64>, wordsIndex)

struct WordTabListBean
{
    MOVRA_BEAN(WordTabListBean, MOVRA_WORD_TAB_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordTabListBean);

// One tab row of the review, plan-review and word-list sources.
#define MOVRA_USER_REVIEW_WORD_TOP_BEAN_FIELDS(F)                                                  \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<qint64>, wordsBasicId)

struct UserReviewWordTopBean
{
    MOVRA_BEAN(UserReviewWordTopBean, MOVRA_USER_REVIEW_WORD_TOP_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserReviewWordTopBean);

} // namespace movra::features::wordbook
