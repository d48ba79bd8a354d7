/*
 * Two plain value types whose members come from field-list macros: a book record holds an optional
 * list of unit records. The same list feeds the struct here and its definition in the source file,
 * so a field is added or removed in one place. The hash and the debug text are built from toJson()
 * and follow along.
 */
#pragma once

// The units of a textbook, as the textbook-unit gateway answers them.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

#define MOVRA_UNIT_INFO_BEAN_FIELDS(F)                                                             \
    F(std::optional<qint64>, courseId)                                                             \
    F(std::optional<qint64>, unitId)                                                               \
    F(std::optional<QString>, unitName)

// The element type of unitList below, so it has to stay declared ahead of the book record.
struct UnitInfoBean
{
    MOVRA_BEAN(UnitInfoBean, MOVRA_UNIT_INFO_BEAN_FIELDS);
};
// Only declares the functions; the matching DEFINE line in the source file has to exist or their
// users fail to link.
MOVRA_SHARED_BEAN_EXTRAS(UnitInfoBean);

#define MOVRA_BOOK_UNIT_INFO_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<QString>, bookShowNumShow)                                                     \
    F(std::optional<QString>, bookVersionName)                                                     \
    F(std::optional<QString>, bottomText)                                                          \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<qint64>, grammarStatus)                                                        \
    F(std::optional<qint64>, readKindType)                                                         \
    F(std::optional<std::vector<UnitInfoBean>>, unitList)                                          \
    F(std::optional<QString>, uploadDesc)                                                          \
    F(std::optional<QString>, uploadUser)

// An absent unitList and an empty one are different states, so test the optional before walking
// the units.
struct BookUnitInfoBean
{
    MOVRA_BEAN(BookUnitInfoBean, MOVRA_BOOK_UNIT_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitInfoBean);

} // namespace movra::shared
