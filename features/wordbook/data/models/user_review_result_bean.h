#pragma once

// One group of review words as the server sends it: the match boards, the
// group's word ids and marks, the number of words of the whole review and
// the word-choice words. Every key is optional without a default; the
// writer writes all eight keys in order, absent as null.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/models/words_crush_beans.h"

#include "platform/json/bean.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

#define MOVRA_USER_REVIEW_RESULT_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, allWordNum)                                                           \
    F(std::optional<std::vector<WordsCrushResult>>, crushBean)                                     \
    F(std::optional<qint64>, firstWordNum)                                                         \
    F(std::optional<std::vector<qint64>>, idList)                                                  \
    F(std::optional<std::vector<qint64>>, reviewGroup)                                             \
    F(std::optional<std::vector<qint64>>, reviewWordsList)                                         \
    F(std::optional<qint64>, reviewWordsNum)                                                       \
    F(std::optional<UserBookWordsStudyBean>, wordsStudyDto)

struct UserReviewResultBean
{
    MOVRA_BEAN(UserReviewResultBean, MOVRA_USER_REVIEW_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserReviewResultBean);

} // namespace movra::features::wordbook
