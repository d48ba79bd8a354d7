#pragma once

// The pupil's custom wordbooks: the overview of saved and custom books, a
// book with its units, a page of a unit's words and the result of adding
// typed words; and the two request beans of the book operations. Reply
// fields are optional without a default.

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One custom wordbook of the overview.
#define MOVRA_USER_SELF_BOOK_DTO_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<QString>, imgUrl)                                                              \
    F(std::optional<qint64>, wordsNum)

struct UserSelfBookDtoBean
{
    MOVRA_BEAN(UserSelfBookDtoBean, MOVRA_USER_SELF_BOOK_DTO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfBookDtoBean);

// The collected-words and wrong-word books and the custom wordbooks.
#define MOVRA_USER_SELF_BOOK_DTO_RESULT_BEAN_FIELDS(F)                                             \
    F(std::optional<QString>, collectImgUrl)                                                       \
    F(std::optional<std::vector<UserSelfBookDtoBean>>, dataList)                                   \
    F(std::optional<qint64>, userCollectNum)                                                       \
    F(std::optional<qint64>, userWrongNum)                                                         \
    F(std::optional<QString>, wrongImgUrl)

struct UserSelfBookDtoResultBean
{
    MOVRA_BEAN(UserSelfBookDtoResultBean, MOVRA_USER_SELF_BOOK_DTO_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfBookDtoResultBean);

// One unit; its courseId is what the unit operations send as unitId.
#define MOVRA_SELF_BOOK_UNIT_DATA_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, courseId)                                                             \
    F(std::optional<QString>, courseName)

struct SelfBookUnitDataBean
{
    MOVRA_BEAN(SelfBookUnitDataBean, MOVRA_SELF_BOOK_UNIT_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SelfBookUnitDataBean);

// A custom wordbook with its units.
#define MOVRA_SELF_BOOK_UNIT_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<QString>, createTimeStr)                                                       \
    F(std::optional<std::vector<SelfBookUnitDataBean>>, unitList)

struct SelfBookUnitBean
{
    MOVRA_BEAN(SelfBookUnitBean, MOVRA_SELF_BOOK_UNIT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SelfBookUnitBean);

// One word of a custom wordbook; wordsBasicId is also the paging cursor.
#define MOVRA_SELF_WORDS_LIST_BEAN_FIELDS(F)                                                       \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QStringList>, wordTranslateList)                                               \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<qint64>, wordsBasicId)

struct SelfWordsListBean
{
    MOVRA_BEAN(SelfWordsListBean, MOVRA_SELF_WORDS_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SelfWordsListBean);

// One page of a unit's words; a further page exists only when haveNextPage
// is 1.
#define MOVRA_USER_SELF_BOOK_WORDS_LIST_BEAN_FIELDS(F)                                             \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<std::vector<SelfWordsListBean>>, wordsListData)                                \
    F(std::optional<qint64>, wordsNum)

struct UserSelfBookWordsListBean
{
    MOVRA_BEAN(UserSelfBookWordsListBean, MOVRA_USER_SELF_BOOK_WORDS_LIST_BEAN_FIELDS);
    bool hasNextPage() const { return haveNextPage == 1; }
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfBookWordsListBean);

// What happened to typed words: already in the book, not found, imported.
#define MOVRA_USER_SELF_BOOK_ADD_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, haveNum)                                                              \
    F(std::optional<QStringList>, haveWordsList)                                                   \
    F(std::optional<qint64>, notFindNum)                                                           \
    F(std::optional<QStringList>, notFindWordsList)                                                \
    F(std::optional<qint64>, successNum)

struct UserSelfBookAddBean
{
    MOVRA_BEAN(UserSelfBookAddBean, MOVRA_USER_SELF_BOOK_ADD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfBookAddBean);

// Request bodies of the book operations: exactly these keys, in this order.
#define MOVRA_SELF_BOOK_PARAMS_FIELDS(F)                                                           \
    F(QString, bookName)                                                                           \
    F(qint64, bookId)

struct SelfBookParams
{
    MOVRA_BEAN(SelfBookParams, MOVRA_SELF_BOOK_PARAMS_FIELDS);
};

#define MOVRA_STUDY_BASE_PARAMS_FIELDS(F) F(qint64, bookId)

struct StudyBaseParams
{
    MOVRA_BEAN(StudyBaseParams, MOVRA_STUDY_BASE_PARAMS_FIELDS);
};

// The body of sticking a wordbook to the top, written like StudyBaseParams.
using SelfBookWordsParams = StudyBaseParams;

} // namespace movra::features::wordbook
