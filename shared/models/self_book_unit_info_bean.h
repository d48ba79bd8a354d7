/*
 * Three nested value types: a book holds an optional list of units, and each unit an optional list
 * of pages. They are declared from the inside out, because each list needs its element type. The
 * field macros are the one source for the members, the JSON form and, through that, the hash and
 * debug text.
 */
#pragma once

// The units and pages of a pupil's own textbook.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

#define MOVRA_BOOK_PAGE_BEAN_FIELDS(F)                                                             \
    F(std::optional<qint64>, pageId)                                                               \
    F(std::optional<QString>, pageName)

// The innermost record, held by bookPageDtoList of a unit.
struct BookPageBean
{
    MOVRA_BEAN(BookPageBean, MOVRA_BOOK_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookPageBean);

#define MOVRA_BOOK_UNIT_PAGE_BEAN_FIELDS(F)                                                        \
    F(std::optional<std::vector<BookPageBean>>, bookPageDtoList)                                   \
    F(std::optional<qint64>, unitId)                                                               \
    F(std::optional<QString>, unitName)

// Unlike UnitInfoBean, this unit carries its pages and has no courseId, so the two are not
// interchangeable although unitId and unitName match.
struct BookUnitPageBean
{
    MOVRA_BEAN(BookUnitPageBean, MOVRA_BOOK_UNIT_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitPageBean);

#define MOVRA_SELF_BOOK_UNIT_INFO_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, addTime)                                                             \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<QString>, bookShowNumShow)                                                     \
    F(std::optional<QString>, bookVersionName)                                                     \
    F(std::optional<QString>, bottomText)                                                          \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, readKindType)                                                         \
    F(std::optional<std::vector<BookUnitPageBean>>, unitList)                                      \
    F(std::optional<QString>, uploadDesc)                                                          \
    F(std::optional<QString>, uploadUser)

// Close to BookUnitInfoBean, but with addTime, without grammarStatus and with units of another
// type. A field wanted in both books has to be added to both lists.
struct SelfBookUnitInfoBean
{
    MOVRA_BEAN(SelfBookUnitInfoBean, MOVRA_SELF_BOOK_UNIT_INFO_BEAN_FIELDS);
};
// Needs its DEFINE counterpart in the source file, as do the two beans above.
MOVRA_SHARED_BEAN_EXTRAS(SelfBookUnitInfoBean);

} // namespace movra::shared
