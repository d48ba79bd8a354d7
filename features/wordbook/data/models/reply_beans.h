#pragma once

// Reply beans owned by later features, in their least form: the fields the
// wordbook data layer and its callers read so far, or the whole reply object
// where no field is read yet (KeptObjectBean). Every field is optional
// without a default.

#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/models/kept_object_bean.h"
#include "features/wordbook/data/models/user_self_text_book_beans.h"
#include "features/wordbook/data/models/word_tab_beans.h"
#include "features/wordbook/data/models/words_crush_beans.h"
#include "features/wordbook/data/models/words_search_beans.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// Textbook selection and book contents.
struct DisclaimerDataBean : KeptObjectBean<DisclaimerDataBean> {};

// Reviews.
struct UserReviewResultBean : KeptObjectBean<UserReviewResultBean> {};
struct ReviewPageBean : KeptObjectBean<ReviewPageBean> {};
struct ReviewDateListBean : KeptObjectBean<ReviewDateListBean> {};

// Today's unit review of a book; a dayTab other than 0 means one is due.
#define MOVRA_TODAY_HOME_REVIEW_BEAN_FIELDS(F)                                                     \
    F(std::optional<qint64>, dayTab)                                                               \
    F(std::optional<qint64>, reviewedSize)                                                         \
    F(std::optional<qint64>, totalSize)

struct TodayHomeReviewBean
{
    MOVRA_BEAN(TodayHomeReviewBean, MOVRA_TODAY_HOME_REVIEW_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TodayHomeReviewBean);

// Fast learning and unit study.
struct BookCourseWordsListPageBean : KeptObjectBean<BookCourseWordsListPageBean> {};
struct BookCourseIndexInitBean : KeptObjectBean<BookCourseIndexInitBean> {};
struct FastQuestionsBean : KeptObjectBean<FastQuestionsBean> {};

// Spelling and dictation.
struct HuoShanAiTokenBean : KeptObjectBean<HuoShanAiTokenBean> {};
// The exercise word list: exercise_word_beans.h.

// Selection and choice practice: one candy-rush board (words_crush_beans.h),
// and a word's marks at the end of an exercise.

#define MOVRA_FAST_QUESTIONS_END_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, wrongStatus)

struct FastQuestionsEndBean
{
    MOVRA_BEAN(FastQuestionsEndBean, MOVRA_FAST_QUESTIONS_END_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(FastQuestionsEndBean);

// Word-series articles and walkman: one word of a walkman playlist.
struct BookWordsWalkmanItemBean : KeptObjectBean<BookWordsWalkmanItemBean> {};

// Study plans: today's learned and planned new words of the plan book.
#define MOVRA_PLAN_HOME_BOOK_INFO_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, todayStudyNum)                                                        \
    F(std::optional<qint64>, todayAllNum)

struct PlanHomeBookInfoBean
{
    MOVRA_BEAN(PlanHomeBookInfoBean, MOVRA_PLAN_HOME_BOOK_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanHomeBookInfoBean);

// Study plans: today's reviewed and due plan words.
#define MOVRA_PLAN_HOME_REVIEW_BEAN_FIELDS(F)                                                      \
    F(std::optional<qint64>, dayTab)                                                               \
    F(std::optional<qint64>, reviewedSize)                                                         \
    F(std::optional<qint64>, totalSize)

struct PlanHomeReviewBean
{
    MOVRA_BEAN(PlanHomeReviewBean, MOVRA_PLAN_HOME_REVIEW_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanHomeReviewBean);

// Word detail and phonics.
struct PhonicsAndMonogramWordBean : KeptObjectBean<PhonicsAndMonogramWordBean> {};
struct WordExamMoreBean : KeptObjectBean<WordExamMoreBean> {};
struct WordDictionaryDetailBean : KeptObjectBean<WordDictionaryDetailBean> {};

// Book word lists and exports.
struct BookTopTabBean : KeptObjectBean<BookTopTabBean> {};
struct UserSelfListenPracticeResultBean : KeptObjectBean<UserSelfListenPracticeResultBean> {};
struct WordsInfoBean : KeptObjectBean<WordsInfoBean> {};

} // namespace movra::features::wordbook
