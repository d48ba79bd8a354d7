/*
 * Declares the value types for the study-plan replies, each built from a field list, a struct that
 * hands the list to MOVRA_BEAN and a closing extras call. The list is where a field's type and key
 * are set together, so renaming or moving an entry changes the JSON and not just the C++ name.
 * Larger replies hold smaller beans by value: the catalogue holds stages, a stage holds editions
 * and an edition holds books. Parts must therefore be declared before the types that contain them,
 * and sorting the structs by name would break the build.
 */
#pragma once

// The study-plan replies: today's plan and counts, the report timeline, the
// setting options, the plan book catalogue, the planned and plan-review
// word pages and days, the studied and reviewed ids and the plan book
// history. Every field is optional without a default and read strictly (a
// value of the wrong kind fails the whole reply); absent fields are written
// as null, in the order listed. Keys are the server's, "havaData" and
// "sefBookList" included.

#include "features/wordbook/data/models/reply_beans.h"

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::plan {

// The home's plan cards read these two too, so they live with the wordbook.
using wordbook::PlanHomeBookInfoBean;
using wordbook::PlanHomeReviewBean;

// The learning counts of one book.
#define MOVRA_PLAN_HOME_LEARN_DATA_BEAN_FIELDS(F)                                                  \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<qint64>, masterNum)                                                            \
    F(std::optional<qint64>, planStudyNum)                                                         \
    F(std::optional<qint64>, studyNum)

// A missing count and a count of 0 are different states here. Code that adds these up has to
// choose what none means, for example studyNum.value_or(0), and code that divides by planStudyNum
// has to handle both none and 0 first.
struct PlanHomeLearnDataBean
{
    // The list is passed by name, not called, so that it can be applied to a macro taking a type
    // and a name. Each entry may hold just the one comma between the two: a type such as
    // std::map<K, V> would be split into extra arguments and needs an alias first.
    MOVRA_BEAN(PlanHomeLearnDataBean, MOVRA_PLAN_HOME_LEARN_DATA_BEAN_FIELDS);
};
// Each struct in this header is followed by this call, outside the braces and with the bare type
// name, so it belongs in the same namespace as the struct. A new bean follows the same pattern of
// list, struct and call.
MOVRA_SHARED_BEAN_EXTRAS(PlanHomeLearnDataBean);

// The figures of one report day.
#define MOVRA_PLAN_STUDY_TIME_HAVE_DATA_BEAN_FIELDS(F)                                             \
    F(std::optional<QString>, dataTimeDay)                                                         \
    F(std::optional<QString>, dataTimeYearMonth)                                                   \
    F(std::optional<QString>, dataTitle)                                                           \
    F(std::optional<QString>, dataWeek)                                                            \
    F(std::optional<qint64>, reviewTotalWordsNum)                                                  \
    F(std::optional<qint64>, reviewWordsNum)                                                       \
    F(std::optional<qint64>, studyPercent)                                                         \
    F(std::optional<QString>, studyTimeUnit)                                                       \
    F(std::optional<QString>, studyTotalTime)                                                      \
    F(std::optional<qint64>, studyTotalWordsNum)                                                   \
    F(std::optional<qint64>, studyWordsNum)

// The list above is one logical line joined by backslashes. A // comment inside it would swallow
// the fields after it, because lines are joined before comments are removed, and a missing
// backslash would cut the list short.
struct PlanBookPlanStudyTimeHaveDataBean
{
    // The total time is text while the percentage and word counts are integers. A studyTotalTime
    // of "45" fits, but a bare 45 does not, and a studyPercent of "80" in quotes does not either;
    // one such mismatch costs the whole reply.
    MOVRA_BEAN(PlanBookPlanStudyTimeHaveDataBean, MOVRA_PLAN_STUDY_TIME_HAVE_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookPlanStudyTimeHaveDataBean);

// The texts of a report day without data.
#define MOVRA_PLAN_STUDY_TIME_NO_DATA_BEAN_FIELDS(F)                                               \
    F(std::optional<QString>, dataInfo)                                                            \
    F(std::optional<QString>, dataTitle)

// The bean with figures has a dataTitle too, so a reader has to pick the half of the entry first
// and take the title from that half.
struct PlanBookPlanStudyTimeNoDataBean
{
    MOVRA_BEAN(PlanBookPlanStudyTimeNoDataBean, MOVRA_PLAN_STUDY_TIME_NO_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookPlanStudyTimeNoDataBean);

// One entry of the report timeline; the figures count when havaData is true.
#define MOVRA_PLAN_STUDY_TIME_INDEX_BEAN_FIELDS(F)                                                 \
    F(std::optional<PlanBookPlanStudyTimeHaveDataBean>, bookPlanStudyTimeHaveData)                 \
    F(std::optional<PlanBookPlanStudyTimeNoDataBean>, bookPlanStudyTimeNoData)                     \
    F(std::optional<bool>, canClick)                                                               \
    F(std::optional<bool>, havaData)

// Since havaData is an optional bool, a bare if (entry.havaData) asks only whether the key was
// present and passes for a false that was sent. Use value_or(false) or compare with true; canClick
// needs the same care. Nothing here ties the flag to the two parts, so check that the chosen part
// is present before reading it.
struct PlanBookPlanStudyTimeIndexBean
{
    MOVRA_BEAN(PlanBookPlanStudyTimeIndexBean, MOVRA_PLAN_STUDY_TIME_INDEX_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookPlanStudyTimeIndexBean);

// The setting sheet's options: each setUpList entry is [words a day, days].
#define MOVRA_PLAN_SETTING_INFO_BEAN_FIELDS(F)                                                     \
    F(std::optional<qint64>, defaultNumIndex)                                                      \
    F(std::optional<qint64>, haveFrequencyType)                                                    \
    F(std::optional<qint64>, planOrder)                                                            \
    F(std::optional<std::vector<std::vector<qint64>>>, setUpList)

// With setUpList [[10, 30], [20, 15]], entry 1 means 20 words a day for 15 days: setUpList[1][0]
// is 20 and setUpList[1][1] is 15. The type does not fix the length of either level, so check the
// sizes, and the range of any index, before reading a pair.
struct PlanSettingInfoBean
{
    MOVRA_BEAN(PlanSettingInfoBean, MOVRA_PLAN_SETTING_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanSettingInfoBean);

// One plan book, in the keys and order of the wordbook's textbook; autoId
// and stageType are the bookId and bookType of every plan request.
#define MOVRA_PLAN_TEXTBOOK_ENGLISH_BEAN_FIELDS(F)                                                 \
    F(std::optional<QString>, addTime)                                                             \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<QString>, bookDesc)                                                            \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<qint64>, bookType)                                                             \
    F(std::optional<QString>, bookTypeName)                                                        \
    F(std::optional<QString>, bookVersion)                                                         \
    F(std::optional<qint64>, chapterNum)                                                           \
    F(std::optional<qint64>, createTime)                                                           \
    F(std::optional<qint64>, frequencyType)                                                        \
    F(std::optional<qint64>, grade)                                                                \
    F(std::optional<qint64>, readKindType)                                                         \
    F(std::optional<qint64>, showOrder)                                                            \
    F(std::optional<qint64>, showStatus)                                                           \
    F(std::optional<qint64>, stageId)                                                              \
    F(std::optional<qint64>, stageType)                                                            \
    F(std::optional<QString>, tags)                                                                \
    F(std::optional<qint64>, typeId)                                                               \
    F(std::optional<QString>, typeName)                                                            \
    F(std::optional<qint64>, unitStatus)                                                           \
    F(std::optional<QString>, uploadDesc)                                                          \
    F(std::optional<QString>, uploadUser)                                                          \
    F(std::optional<qint64>, wordsNum)

// The bean has a bookType of its own, which is easily mistaken for the one in the requests. A book
// with autoId 12, bookType 2 and stageType 5 is asked for with bookId 12 and bookType 5, not 2.
struct PlanTextbookEnglishBean
{
    MOVRA_BEAN(PlanTextbookEnglishBean, MOVRA_PLAN_TEXTBOOK_ENGLISH_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanTextbookEnglishBean);

// One edition of a stage.
#define MOVRA_PLAN_BOOK_TYPE_RESULT_BEAN_FIELDS(F)                                                 \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<std::vector<PlanTextbookEnglishBean>>, bookList)                               \
    F(std::optional<QString>, typeName)

// The autoId here is the edition's own field, separate from the autoId of each book in bookList. A
// plan request takes its bookId from the book, so do not pass this one on in its place.
struct PlanBookTypeResultBean
{
    MOVRA_BEAN(PlanBookTypeResultBean, MOVRA_PLAN_BOOK_TYPE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookTypeResultBean);

// One stage of the plan book catalogue.
#define MOVRA_PLAN_BOOK_STAGE_RESULT_BEAN_FIELDS(F)                                                \
    F(std::optional<std::vector<PlanBookTypeResultBean>>, bookTypeList)                            \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<std::vector<PlanTextbookEnglishBean>>, sefBookList)                            \
    F(std::optional<qint64>, showStatus)                                                           \
    F(std::optional<qint64>, stageType)                                                            \
    F(std::optional<qint64>, type)

// Books sit at two depths: inside the editions of bookTypeList and directly in sefBookList. A
// search for a book has to walk both. Two editions of three books each and one entry in
// sefBookList make seven entries, and either list may be none.
struct PlanBookStageResultBean
{
    MOVRA_BEAN(PlanBookStageResultBean, MOVRA_PLAN_BOOK_STAGE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookStageResultBean);

// The plan book catalogue; textbookEnglish is the current plan book.
#define MOVRA_PLAN_BOOK_STAGE_ALL_BEAN_FIELDS(F)                                                   \
    F(std::optional<std::vector<PlanBookStageResultBean>>, bookStageResultList)                    \
    F(std::optional<PlanTextbookEnglishBean>, textbookEnglish)                                     \
    F(std::optional<QString>, topImage)                                                            \
    F(std::optional<qint64>, stageType)

// The current book is a separate copy, not a reference into the stage list. Changing one leaves
// the other as it was, and finding the current book in the catalogue means comparing ids such as
// autoId, not addresses. It may also be none while the list is filled.
struct PlanBookStageAllBean
{
    // Everything below is held by value, so copying this bean duplicates the vectors of every
    // stage and edition. Pass it by const reference or move it where no second copy is needed.
    MOVRA_BEAN(PlanBookStageAllBean, MOVRA_PLAN_BOOK_STAGE_ALL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookStageAllBean);

// One planned word.
#define MOVRA_PLAN_USER_BOOK_PLAN_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, studyStatus)                                                          \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// The fields and their order match those of the review word below except for studyStatus, which is
// called reviewed there. A field added for both kinds of word has to be entered in both lists.
struct PlanUserBookPlanBean
{
    MOVRA_BEAN(PlanUserBookPlanBean, MOVRA_PLAN_USER_BOOK_PLAN_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanUserBookPlanBean);

// One word of a plan review day.
#define MOVRA_PLAN_REVIEW_WORD_BEAN_FIELDS(F)                                                      \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, reviewed)                                                             \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// Here reviewed is an integer, not a bool, and it is optional as well. Testing the optional alone
// is true for a 0 that was sent, so compare the held value instead.
struct PlanReviewWordBean
{
    MOVRA_BEAN(PlanReviewWordBean, MOVRA_PLAN_REVIEW_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanReviewWordBean);

// One page of today's planned words; listLastWordId is the next cursor.
#define MOVRA_PLAN_USER_BOOK_PLAN_LIST_BEAN_FIELDS(F)                                              \
    F(std::optional<std::vector<PlanUserBookPlanBean>>, dataBeans)                                 \
    F(std::optional<qint64>, todayAllNum)                                                          \
    F(std::optional<qint64>, todayStudyNum)                                                        \
    F(std::optional<qint64>, listLastWordId)

// Unlike the review page, this page has no haveNextPage field; what it offers for going on is the
// cursor and the two counts for today. The cursor may be none, so check it before using it in the
// next request.
struct PlanUserBookPlanListBean
{
    MOVRA_BEAN(PlanUserBookPlanListBean, MOVRA_PLAN_USER_BOOK_PLAN_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanUserBookPlanListBean);

// One page of a plan review day.
#define MOVRA_PLAN_REVIEW_LIST_BEAN_FIELDS(F)                                                      \
    F(std::optional<std::vector<PlanReviewWordBean>>, dataBeans)                                   \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastDataId)                                                           \
    F(std::optional<qint64>, reviewedSize)                                                         \
    F(std::optional<qint64>, totalSize)

// haveNextPage is a number in an optional: a page that sends 0 still makes if (page.haveNextPage)
// true, and a loop written that way would not stop on it. Compare the value, for example
// value_or(0) against 0. The counts are fields of their own and need not equal the length of
// dataBeans.
struct PlanReviewListBean
{
    MOVRA_BEAN(PlanReviewListBean, MOVRA_PLAN_REVIEW_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanReviewListBean);

// One plan review day (the unit review's day has the same form).
#define MOVRA_PLAN_REVIEW_DATE_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, showDay)                                                             \
    F(std::optional<qint64>, studyDay)

// The text and the number are independent fields, and neither is derived from the other here. Code
// that builds a day itself has to fill in both.
struct PlanReviewDateBean
{
    MOVRA_BEAN(PlanReviewDateBean, MOVRA_PLAN_REVIEW_DATE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanReviewDateBean);

// Even with a single field the reply is an object, {"dateBeans": [...]}, and not a bare array,
// which is why it has a bean of its own.
#define MOVRA_PLAN_REVIEW_DATE_LIST_BEAN_FIELDS(F) F(std::optional<std::vector<PlanReviewDateBean>>, dateBeans)

struct PlanReviewDateListBean
{
    MOVRA_BEAN(PlanReviewDateListBean, MOVRA_PLAN_REVIEW_DATE_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanReviewDateListBean);

// The plan review days and the first page of the first one.
#define MOVRA_PLAN_TO_REVIEW_DATE_INFO_BEAN_FIELDS(F)                                              \
    F(std::optional<std::vector<PlanReviewDateBean>>, dateBeans)                                   \
    F(std::optional<PlanReviewListBean>, reviewList)

// The page in reviewList belongs to the first day only. Once another day is chosen it no longer
// applies, and that day's page has to come from elsewhere. Both fields are optional separately, so
// a list of days can arrive without a page.
struct PlanToReviewDateInfoBean
{
    MOVRA_BEAN(PlanToReviewDateInfoBean, MOVRA_PLAN_TO_REVIEW_DATE_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanToReviewDateInfoBean);

// The ids are plain integers inside an optional vector, so none and an empty list are two states:
// the key was absent, or it was sent with no ids.
#define MOVRA_PLAN_REVIEWED_ID_BEAN_FIELDS(F) F(std::optional<std::vector<qint64>>, reviewedIdList)

struct PlanBookPlanReviewedIdBean
{
    MOVRA_BEAN(PlanBookPlanReviewedIdBean, MOVRA_PLAN_REVIEWED_ID_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookPlanReviewedIdBean);

// Has the same shape as the reviewed ids under another key. Reading one reply as the other would
// give none rather than an error, because an absent key is allowed, so such a mix-up shows only as
// missing ids.
#define MOVRA_PLAN_STUDY_ID_BEAN_FIELDS(F) F(std::optional<std::vector<qint64>>, todayStudyIdList)

struct PlanUserBookPlanStudyIdBean
{
    MOVRA_BEAN(PlanUserBookPlanStudyIdBean, MOVRA_PLAN_STUDY_ID_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanUserBookPlanStudyIdBean);

// One book of the plan book history.
#define MOVRA_PLAN_BOOK_HISTORY_BEAN_FIELDS(F)                                                     \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<qint64>, bookType)                                                             \
    F(std::optional<qint64>, createTime)                                                           \
    F(std::optional<QString>, desc)                                                                \
    F(std::optional<qint64>, masterNum)                                                            \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<qint64>, status)                                                               \
    F(std::optional<qint64>, studyNum)                                                             \
    F(std::optional<qint64>, textBookId)                                                           \
    F(std::optional<qint64>, userId)                                                               \
    F(std::optional<QString>, wordsBasicIds)                                                       \
    F(std::optional<qint64>, wordsNum)

// There are three book-related ids here, autoId, bookId and textBookId, all of the same type, so
// the compiler will not notice if they are swapped. The texts are called name and desc, where the
// catalogue's book has bookName and bookDesc.
struct PlanBookHistoryBean
{
    // wordsBasicIds is a single text, unlike the integer vectors of the studied and reviewed ids,
    // so it has to be split and converted before its ids can be compared with those.
    MOVRA_BEAN(PlanBookHistoryBean, MOVRA_PLAN_BOOK_HISTORY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanBookHistoryBean);

// One page of the plan book history.
#define MOVRA_PLAN_USER_HISTORY_SELF_BOOK_RESULT_BEAN_FIELDS(F)                                    \
    F(std::optional<std::vector<PlanBookHistoryBean>>, data)                                       \
    F(std::optional<qint64>, haveNextPage)

// The page carries a flag for more but no cursor field, so the position of the next page has to be
// worked out by the caller. The flag is an optional integer, and a 0 that was sent still counts as
// present.
struct PlanUserHistorySelfBookResultBean
{
    MOVRA_BEAN(PlanUserHistorySelfBookResultBean, MOVRA_PLAN_USER_HISTORY_SELF_BOOK_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PlanUserHistorySelfBookResultBean);

} // namespace movra::features::plan
