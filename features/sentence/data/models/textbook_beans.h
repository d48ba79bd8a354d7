#pragma once

// The replies of self-made textbook texts: a page of a unit, the result of
// adding sentences and the suggested name of a new book. Every field is
// optional without a default and read strictly.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::features::sentence {

#define MOVRA_UNIT_PAGE_INFO_BEAN_FIELDS(F)                                                                  \
    F(std::optional<QString>, emptyToast)                                                                    \
    F(std::optional<qint64>, pageId)                                                                         \
    F(std::optional<QString>, pageName)

struct UnitPageInfoBean
{
    MOVRA_BEAN(UnitPageInfoBean, MOVRA_UNIT_PAGE_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UnitPageInfoBean);

#define MOVRA_BOOK_ADD_DATA_BEAN_FIELDS(F)                                                                   \
    F(std::optional<qint64>, bookId)                                                                         \
    F(std::optional<qint64>, pageId)                                                                         \
    F(std::optional<qint64>, pageIndex)                                                                      \
    F(std::optional<QString>, successMessage)                                                                \
    F(std::optional<qint64>, unitId)                                                                         \
    F(std::optional<qint64>, unitIndex)

struct BookAddDataBean
{
    MOVRA_BEAN(BookAddDataBean, MOVRA_BOOK_ADD_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookAddDataBean);

#define MOVRA_NEW_BOOK_NAME_BEAN_FIELDS(F) F(std::optional<QString>, bookName)

struct NewBookNameBean
{
    MOVRA_BEAN(NewBookNameBean, MOVRA_NEW_BOOK_NAME_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(NewBookNameBean);

} // namespace movra::features::sentence
