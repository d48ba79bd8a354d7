#pragma once

// Reply beans owned by later features, in their least form: the fields the
// wordbook data layer and its callers read so far, or the whole reply object
// where no field is read yet (KeptObjectBean). Every field is optional
// without a default.

#include "features/wordbook/data/models/bean_copy_with.h"
#include "features/wordbook/data/models/book_course_words_beans.h"
#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/models/kept_object_bean.h"
#include "features/wordbook/data/models/user_review_result_bean.h"
#include "features/wordbook/data/models/user_self_text_book_beans.h"
#include "features/wordbook/data/models/word_dictionary_beans.h"
#include "features/wordbook/data/models/word_tab_beans.h"
#include "features/wordbook/data/models/words_crush_beans.h"
#include "features/wordbook/data/models/words_search_beans.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// Textbook selection and book contents: the disclaimer, and the PK rules,
// as HTML.
#define MOVRA_DISCLAIMER_DATA_BEAN_FIELDS(F) F(std::optional<QString>, richText)

struct DisclaimerDataBean
{
    MOVRA_BEAN(DisclaimerDataBean, MOVRA_DISCLAIMER_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(DisclaimerDataBean);

// Reviews: one group of review words (user_review_result_bean.h).

// One word due for review on a study day; reviewed 1 once reviewed.
#define MOVRA_REVIEW_BEAN_FIELDS(F)                                                                \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<BookUnitWordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, reviewed)                                                             \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

struct ReviewBeanChanges
{
    MOVRA_REVIEW_BEAN_FIELDS(MOVRA_BEAN_CHANGE_MEMBER)
};

struct ReviewBean
{
    MOVRA_BEAN(ReviewBean, MOVRA_REVIEW_BEAN_FIELDS);
    ReviewBean copyWith(const ReviewBeanChanges &changes) const;
};
MOVRA_SHARED_BEAN_EXTRAS(ReviewBean);

// One page of a study day's review words; lastDataId is the next cursor.
#define MOVRA_REVIEW_PAGE_BEAN_FIELDS(F)                                                           \
    F(std::optional<std::vector<ReviewBean>>, dataBeans)                                           \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastDataId)                                                           \
    F(std::optional<qint64>, reviewedSize)                                                         \
    F(std::optional<qint64>, totalSize)

struct ReviewPageBean
{
    MOVRA_BEAN(ReviewPageBean, MOVRA_REVIEW_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReviewPageBean);

// One review day: its tab label and the key sent as studyDay.
#define MOVRA_REVIEW_DATE_BEAN_FIELDS(F)                                                           \
    F(std::optional<QString>, showDay)                                                             \
    F(std::optional<qint64>, studyDay)

struct ReviewDateBean
{
    MOVRA_BEAN(ReviewDateBean, MOVRA_REVIEW_DATE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReviewDateBean);

// The review days of a book, in the server's order.
#define MOVRA_REVIEW_DATE_LIST_BEAN_FIELDS(F) F(std::optional<std::vector<ReviewDateBean>>, dateBeans)

struct ReviewDateListBean
{
    MOVRA_BEAN(ReviewDateListBean, MOVRA_REVIEW_DATE_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReviewDateListBean);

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

// Fast learning and unit study: the unit word lists
// (book_course_words_beans.h), and one fast-learning card. isknow is the
// answer given in this session: 0 none, 1 don't know, 2 know, 3
// misremembered.
#define MOVRA_FAST_QUESTIONS_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, isknow)                                                               \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, wordBasicId)                                                          \
    F(std::optional<QString>, wordImg)                                                             \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QString>, wordSymbolUs)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVideoCover)                                                      \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordsVideo)

struct FastQuestionsBeanChanges
{
    MOVRA_FAST_QUESTIONS_BEAN_FIELDS(MOVRA_BEAN_CHANGE_MEMBER)
};

struct FastQuestionsBean
{
    MOVRA_BEAN(FastQuestionsBean, MOVRA_FAST_QUESTIONS_BEAN_FIELDS);
    FastQuestionsBean copyWith(const FastQuestionsBeanChanges &changes) const;
};
MOVRA_SHARED_BEAN_EXTRAS(FastQuestionsBean);

// Spelling and dictation: the dictation check's token
// (dictation_ocr_token_bean.h), the exercise word list (exercise_word_beans.h).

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

// Word-series articles and walkman: one word of a walkman playlist. Only
// the first sentence is played; wordBasicId, the symbols and
// wordTranslateList are carried.
#define MOVRA_BOOK_WORDS_WALKMAN_ITEM_BEAN_FIELDS(F)                                               \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<std::vector<DialogueContentBean>>, bookWordsSentencesDataList)                 \
    F(std::optional<QString>, chineseVoice)                                                        \
    F(std::optional<BookUnitWordsSyllableDataBean>, enSyllableSplitData)                           \
    F(std::optional<BookUnitWordsSyllableDataBean>, usSyllableSplitData)                           \
    F(std::optional<qint64>, wordBasicId)                                                          \
    F(std::optional<QStringList>, wordCompleteTranslateList)                                       \
    F(std::optional<QString>, wordImg)                                                             \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QString>, wordSymbolUs)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<QString>, wordVoiceUs)

struct BookWordsWalkmanItemBean
{
    MOVRA_BEAN(BookWordsWalkmanItemBean, MOVRA_BOOK_WORDS_WALKMAN_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookWordsWalkmanItemBean);

// Study plans: today's plan of the plan book. havePlan 1 when there is a
// plan; resetPlan 1 when it must be cleared before study goes on.
#define MOVRA_PLAN_HOME_BOOK_INFO_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, havePlan)                                                             \
    F(std::optional<qint64>, resetPlan)                                                            \
    F(std::optional<qint64>, todayAllNum)                                                          \
    F(std::optional<qint64>, todayStudyNum)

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
// One piece of a listed word's transcription with its colour.
#define MOVRA_PHONICS_SYMBOL_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, color)                                                               \
    F(std::optional<QString>, symbol)

struct PhonicsSymbolBean
{
    MOVRA_BEAN(PhonicsSymbolBean, MOVRA_PHONICS_SYMBOL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PhonicsSymbolBean);

// One word that shares a letter pattern and its sound; letterIndex holds the
// pattern's character positions in wordName.
#define MOVRA_PHONICS_WORD_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, changeColor)                                                         \
    F(std::optional<std::vector<qint64>>, letterIndex)                                             \
    F(std::optional<std::vector<PhonicsSymbolBean>>, symbolList)                                   \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

struct PhonicsWordBean
{
    MOVRA_BEAN(PhonicsWordBean, MOVRA_PHONICS_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PhonicsWordBean);

// One page of the words of a letter pattern, with the tip line's parts and
// the pattern's lesson video.
#define MOVRA_PHONICS_AND_MONOGRAM_WORD_BEAN_FIELDS(F)                                             \
    F(std::optional<QString>, configText)                                                          \
    F(std::optional<QString>, configTextColor)                                                     \
    F(std::optional<QString>, configTextMonogram)                                                  \
    F(std::optional<QString>, configTextPhonics)                                                   \
    F(std::optional<QString>, defaultColor)                                                        \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, pageNo)                                                               \
    F(std::optional<qint64>, totalSize)                                                            \
    F(std::optional<QString>, videoCover)                                                          \
    F(std::optional<QString>, videoUrl)                                                            \
    F(std::optional<std::vector<PhonicsWordBean>>, wordBeans)

struct PhonicsAndMonogramWordBean
{
    MOVRA_BEAN(PhonicsAndMonogramWordBean, MOVRA_PHONICS_AND_MONOGRAM_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PhonicsAndMonogramWordBean);
// The dictionary entry and its exam "more" payload: word_dictionary_beans.h.

// Book word lists and exports.
// One tab of the learning record: its caption and the word list it names.
#define MOVRA_TAB_BEAN1_BEAN_FIELDS(F)                                                             \
    F(std::optional<QString>, title)                                                               \
    F(std::optional<qint64>, type)

struct TabBean1Bean
{
    MOVRA_BEAN(TabBean1Bean, MOVRA_TAB_BEAN1_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TabBean1Bean);

#define MOVRA_BOOK_TOP_TAB_BEAN_FIELDS(F) F(std::optional<std::vector<TabBean1Bean>>, tabList)

struct BookTopTabBean
{
    MOVRA_BEAN(BookTopTabBean, MOVRA_BOOK_TOP_TAB_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookTopTabBean);
// The word lookup of typed or recognised words: the matched words' ids
// (wordsIdList, the ones to dictate) and the server's groups with their
// counts. A wrong element fails the whole read.
#define MOVRA_USER_SELF_LISTEN_PRACTICE_RESULT_BEAN_FIELDS(F)                                      \
    F(std::optional<qint64>, haveNum)                                                              \
    F(std::optional<QStringList>, haveWordsList)                                                   \
    F(std::optional<qint64>, notFindNum)                                                           \
    F(std::optional<QStringList>, notFindWordsList)                                                \
    F(std::optional<qint64>, successNum)                                                           \
    F(std::optional<QStringList>, successWordsList)                                                \
    F(std::optional<std::vector<qint64>>, wordsIdList)

struct UserSelfListenPracticeResultBean
{
    MOVRA_BEAN(UserSelfListenPracticeResultBean, MOVRA_USER_SELF_LISTEN_PRACTICE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfListenPracticeResultBean);

// One word of a unit as the unit word list names it.
#define MOVRA_WORDS_INFO_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<qint64>, wordsBasicId)

struct WordsInfoBean
{
    MOVRA_BEAN(WordsInfoBean, MOVRA_WORDS_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsInfoBean);

} // namespace movra::features::wordbook
