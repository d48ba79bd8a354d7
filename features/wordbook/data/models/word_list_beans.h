/*
 * Builds each struct from a field-list macro: the list gives the type and name of each field, and
 * MOVRA_BEAN turns it into the struct's contents. The structs come in pairs, a word bean and then
 * a page bean holding a vector of such words, and the word bean stands first because the page's
 * member needs its complete type. The collected and wrong pages carry haveNextPage and a last id
 * for asking for more, while the exam page carries just a total, so its cursor has to come from
 * the words themselves.
 */
#pragma once

// Pages of word lists: the exam-frequency list, the collected words and the
// wrong words. Every field is optional without a default; a missing list
// stays absent (callers take it as empty).

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One word of the exam-frequency list; autoId is the paging cursor.
#define MOVRA_BOOK_WORD_EXAM_LIST_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<QString>, examFreqColor)                                                       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<QString>, totalExamFreq)                                                       \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// The field names run in alphabetical order. examFreqColor and totalExamFreq fall between names of
// MOVRA_SAVED_WORD_FIELDS, so that shared block could not be used here without changing the field
// order.
struct BookWordExamListBean
{
    // The list macro is passed by name without arguments, so it expands only where MOVRA_BEAN
    // hands it an F. F gets the type first and the member name second; a type with a bare comma,
    // such as a map's, would split into one argument too many.
    MOVRA_BEAN(BookWordExamListBean, MOVRA_BOOK_WORD_EXAM_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookWordExamListBean);

// An engaged optional with an empty vector is a page without words, while a disengaged one means
// that no list was given. Test the optional before reading through it, as dereferencing a
// disengaged one is undefined.
#define MOVRA_BOOK_WORD_EXAM_LIST_PAGE_BEAN_FIELDS(F)                                              \
    F(std::optional<std::vector<BookWordExamListBean>>, bookWordExamListDtoList)                   \
    F(std::optional<qint64>, wordsTotal)

struct BookWordExamListPageBean
{
    MOVRA_BEAN(BookWordExamListPageBean, MOVRA_BOOK_WORD_EXAM_LIST_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookWordExamListPageBean);

// The word fields that collected and wrong words share, in their order.
#define MOVRA_SAVED_WORD_FIELDS(F)                                                                 \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

// One collected word; collectId is the paging cursor.
#define MOVRA_USER_COLLECT_WORD_BEAN_FIELDS(F)                                                     \
    F(std::optional<qint64>, collectId)                                                            \
    MOVRA_SAVED_WORD_FIELDS(F)

// The nested macro expands with the same F, giving eight members: collectId and then the seven
// shared ones. A field added to MOVRA_SAVED_WORD_FIELDS therefore turns up in UserWrongWordBean as
// well.
struct UserCollectWordBean
{
    MOVRA_BEAN(UserCollectWordBean, MOVRA_USER_COLLECT_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserCollectWordBean);

// haveNextPage is an optional number, not a bool. Testing it as a condition only asks whether it
// is present, so a present 0 would pass; compare the value instead.
#define MOVRA_USER_COLLECT_WORD_LIST_BEAN_FIELDS(F)                                                \
    F(std::optional<std::vector<UserCollectWordBean>>, collectWordBeans)                           \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastCollectId)                                                        \
    F(std::optional<qint64>, totalSize)

struct UserCollectWordListBean
{
    MOVRA_BEAN(UserCollectWordListBean, MOVRA_USER_COLLECT_WORD_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserCollectWordListBean);

// One word of the wrong-word book; wrongId is its entry there.
#define MOVRA_USER_WRONG_WORD_BEAN_FIELDS(F)                                                       \
    MOVRA_SAVED_WORD_FIELDS(F)                                                                     \
    F(std::optional<qint64>, wrongId)

// wrongId follows the shared block, which keeps the names in alphabetical order. It is a separate
// number from wordsBasicId, so the two must not be swapped when an entry is looked up.
struct UserWrongWordBean
{
    MOVRA_BEAN(UserWrongWordBean, MOVRA_USER_WRONG_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserWrongWordBean);

#define MOVRA_USER_WRONG_WORD_LIST_BEAN_FIELDS(F)                                                  \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, lastWrongId)                                                          \
    F(std::optional<qint64>, totalSize)                                                            \
    F(std::optional<std::vector<UserWrongWordBean>>, wrongWordBeans)

struct UserWrongWordListBean
{
    MOVRA_BEAN(UserWrongWordListBean, MOVRA_USER_WRONG_WORD_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserWrongWordListBean);

} // namespace movra::features::wordbook
