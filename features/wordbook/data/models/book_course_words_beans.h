#pragma once

// The word lists of a textbook unit: one word, a page of words and the
// first answer of a unit study visit (the units and the first page).

#include "features/wordbook/data/models/bean_copy_with.h"
#include "features/wordbook/data/models/home_beans.h"

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One word of a unit list. autoId is the entry's identity in the list (card
// selection, optimistic patches, paging cursor); wordsBasicId is the word's
// id for every word operation.
#define MOVRA_BOOK_COURSE_WORDS_LIST_BEAN_FIELDS(F)                                                \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, reviewed)                                                             \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

struct BookCourseWordsListBeanChanges
{
    MOVRA_BOOK_COURSE_WORDS_LIST_BEAN_FIELDS(MOVRA_BEAN_CHANGE_MEMBER)
};

struct BookCourseWordsListBean
{
    MOVRA_BEAN(BookCourseWordsListBean, MOVRA_BOOK_COURSE_WORDS_LIST_BEAN_FIELDS);
    BookCourseWordsListBean copyWith(const BookCourseWordsListBeanChanges &changes) const;
};
MOVRA_SHARED_BEAN_EXTRAS(BookCourseWordsListBean);

// One page of a unit's (or the study record's) words; wordsTotal counts the
// words under the requested filter.
#define MOVRA_BOOK_COURSE_WORDS_LIST_PAGE_BEAN_FIELDS(F)                                           \
    F(std::optional<std::vector<BookCourseWordsListBean>>, bookCourseWordsListDtoList)             \
    F(std::optional<qint64>, wordsTotal)

struct BookCourseWordsListPageBean
{
    MOVRA_BEAN(BookCourseWordsListPageBean, MOVRA_BOOK_COURSE_WORDS_LIST_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCourseWordsListPageBean);

// The units of a book and the first page of the requested unit (or of the
// first unit when none was requested).
#define MOVRA_BOOK_COURSE_INDEX_INIT_BEAN_FIELDS(F)                                                \
    F(std::optional<std::vector<BookCourseBean>>, bookCourseDtoList)                               \
    F(std::optional<BookCourseWordsListPageBean>, bookCourseWordsListPageDto)

struct BookCourseIndexInitBean
{
    MOVRA_BEAN(BookCourseIndexInitBean, MOVRA_BOOK_COURSE_INDEX_INIT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCourseIndexInitBean);

} // namespace movra::features::wordbook
