/*
 * Declares two beans whose members come from field-list macros: a page of catalogue data holds its
 * chapters as a list of the smaller bean. The .cpp passes the same two lists to the matching
 * DEFINE macros, so declaration and definition stay in step when a list is edited.
 */
#pragma once

// One page of an outside-reading book's catalogue with the book's data.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::reading {

// F is applied once to each type and name pair. The list puts nothing between entries, so F has to
// supply its own punctuation. A type with a bare comma, such as a two-argument template, would
// split into extra macro arguments. Each line but the last needs its trailing backslash.
#define MOVRA_BOOK_INDEX_CATALOGUE_BEAN_FIELDS(F)                                                  \
    F(std::optional<qint64>, catalogueId)                                                          \
    F(std::optional<QString>, catalogueName)                                                       \
    F(std::optional<qint64>, clickNum)                                                             \
    F(std::optional<qint64>, duration)                                                             \
    F(std::optional<QString>, durationStr)                                                         \
    F(std::optional<QString>, mediaImage)                                                          \
    F(std::optional<qint64>, wordNum)

// One chapter.
struct BookIndexCatalogueBean
{
    MOVRA_BEAN(BookIndexCatalogueBean, MOVRA_BOOK_INDEX_CATALOGUE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookIndexCatalogueBean);

// The chapter bean has to be declared above this list's use, because catalogueDtoList names it as
// element type. That list is optional as well, so an absent catalogue stays distinct from a
// present one with no chapters.
#define MOVRA_BOOK_INDEX_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, bookDesc)                                                            \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<QString>, bookUrl)                                                             \
    F(std::optional<QString>, bottomText)                                                          \
    F(std::optional<std::vector<BookIndexCatalogueBean>>, catalogueDtoList)                        \
    F(std::optional<qint64>, chapterNum)                                                           \
    F(std::optional<qint64>, clickNum)                                                             \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, haveNextPage)                                                         \
    F(std::optional<qint64>, pageNumber)                                                           \
    F(std::optional<qint64>, readKindType)                                                         \
    F(std::optional<QString>, startNum)                                                            \
    F(std::optional<QString>, title)                                                               \
    F(std::optional<qint64>, wordNum)

// haveNextPage 1: a further catalogue page exists.
struct BookIndexBean
{
    MOVRA_BEAN(BookIndexBean, MOVRA_BOOK_INDEX_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookIndexBean);

} // namespace movra::features::reading
