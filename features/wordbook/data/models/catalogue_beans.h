#pragma once

// The textbook catalogue: one textbook, the types (editions) and stages that
// hold the books, the whole catalogue reply and the photo search result.
// Every field is optional without a default; absent fields are written as
// null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One textbook; autoId is the bookId of every book-scoped request. bookType
// reads leniently (a decimal text gives its number; an unreadable value is
// absent).
#define MOVRA_TEXTBOOK_ENGLISH_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, addTime)                                                             \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<QString>, bookDesc)                                                            \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<qint64>, bookType, .read = Read::Lenient)                                      \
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

struct TextbookEnglishBean
{
    MOVRA_BEAN(TextbookEnglishBean, MOVRA_TEXTBOOK_ENGLISH_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TextbookEnglishBean);

// One type (edition) of a stage with its books.
#define MOVRA_BOOK_TYPE_RESULT_BEAN_FIELDS(F)                                                      \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<std::vector<TextbookEnglishBean>>, bookList)                                   \
    F(std::optional<QString>, typeName)

struct BookTypeResultBean
{
    MOVRA_BEAN(BookTypeResultBean, MOVRA_BOOK_TYPE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookTypeResultBean);

// One stage of the catalogue; "sefBookList" is the server's spelling.
#define MOVRA_BOOK_STAGE_RESULT_BEAN_FIELDS(F)                                                     \
    F(std::optional<std::vector<BookTypeResultBean>>, bookTypeList)                                \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<std::vector<TextbookEnglishBean>>, sefBookList)                                \
    F(std::optional<qint64>, showStatus)                                                           \
    F(std::optional<qint64>, stageType)                                                            \
    F(std::optional<qint64>, type)

struct BookStageResultBean
{
    MOVRA_BEAN(BookStageResultBean, MOVRA_BOOK_STAGE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookStageResultBean);

// The catalogue reply: the stages, the server's current book and the picture
// above the catalogue.
#define MOVRA_BOOK_STAGE_ALL_BEAN_FIELDS(F)                                                        \
    F(std::optional<std::vector<BookStageResultBean>>, bookStageResultList)                        \
    F(std::optional<TextbookEnglishBean>, textbookEnglish)                                         \
    F(std::optional<QString>, topImage)

struct BookStageAllBean
{
    MOVRA_BEAN(BookStageAllBean, MOVRA_BOOK_STAGE_ALL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookStageAllBean);

// The books a textbook photo matched.
#define MOVRA_SEARCH_BOOK_RESULT_BEAN_FIELDS(F) F(std::optional<std::vector<TextbookEnglishBean>>, bookList)

struct SearchBookResultBean
{
    MOVRA_BEAN(SearchBookResultBean, MOVRA_SEARCH_BOOK_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SearchBookResultBean);

} // namespace movra::features::wordbook
