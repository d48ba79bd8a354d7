#pragma once

// The reading catalogue's own beans: books, book types, stages (or the
// textbook kinds of a grade) and stage menus. Apart from the wordbook's
// beans of the same names by namespace. Every field may be absent; absent
// values are written as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::reading {

#define MOVRA_READING_TEXTBOOK_ENGLISH_BEAN_FIELDS(F)                                              \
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

// One reading book or textbook course. It opens only with autoId above 0;
// stageType 1 is a textbook course, 3 an outside-reading book; readKindType
// 1 a textbook course, 2 an outside-reading book.
struct TextbookEnglishBean
{
    MOVRA_BEAN(TextbookEnglishBean, MOVRA_READING_TEXTBOOK_ENGLISH_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TextbookEnglishBean);

#define MOVRA_READING_BOOK_TYPE_RESULT_BEAN_FIELDS(F)                                              \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<std::vector<TextbookEnglishBean>>, bookList)                                   \
    F(std::optional<QString>, typeName)

// One book type with its books.
struct BookTypeResultBean
{
    MOVRA_BEAN(BookTypeResultBean, MOVRA_READING_BOOK_TYPE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookTypeResultBean);

#define MOVRA_READING_BOOK_STAGE_RESULT_BEAN_FIELDS(F)                                             \
    F(std::optional<std::vector<BookTypeResultBean>>, bookTypeList)                                \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<std::vector<TextbookEnglishBean>>, sefBookList)                                \
    F(std::optional<qint64>, showStatus)                                                           \
    F(std::optional<qint64>, stageType)                                                            \
    F(std::optional<qint64>, type)

// One stage with its book types, or one textbook kind of a grade with its
// books in sefBookList; id is stored as "grade_book" when a kind is chosen.
struct BookStageResultBean
{
    MOVRA_BEAN(BookStageResultBean, MOVRA_READING_BOOK_STAGE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookStageResultBean);

#define MOVRA_READ_BOOK_STAGE_RESULT_BEAN_FIELDS(F)                                                \
    F(std::optional<std::vector<BookStageResultBean>>, bookStageResults)                           \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<qint64>, showStatus)                                                           \
    F(std::optional<qint64>, stageType)

// One stage menu.
struct ReadBookStageResultBean
{
    MOVRA_BEAN(ReadBookStageResultBean, MOVRA_READ_BOOK_STAGE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadBookStageResultBean);

#define MOVRA_READ_BOOK_STAGE_ALL_RESULT_BEAN_FIELDS(F)                                            \
    F(std::optional<std::vector<ReadBookStageResultBean>>, readBookStageResult)                    \
    F(std::optional<TextbookEnglishBean>, textbookEnglish)                                         \
    F(std::optional<QString>, topImage)

// All stage menus with a book and the top picture.
struct ReadBookStageAllResultBean
{
    MOVRA_BEAN(ReadBookStageAllResultBean, MOVRA_READ_BOOK_STAGE_ALL_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadBookStageAllResultBean);

} // namespace movra::features::reading
