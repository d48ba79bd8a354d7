#pragma once

// The photo-reading library's list endpoint: the pupil's photographed
// textbooks and whether another may be added. Every field is optional
// without a default; the writers write every key, absent ones as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One photographed textbook; autoId is the bookId of every operation.
#define MOVRA_USER_SELF_TEXT_BOOK_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, addTime)                                                             \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, bookCover)                                                           \
    F(std::optional<qint64>, bookDeleteFlg)                                                        \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<qint64>, bookShow)                                                             \
    F(std::optional<qint64>, bookStatus)                                                           \
    F(std::optional<qint64>, createTime)                                                           \
    F(std::optional<qint64>, orderNum)                                                             \
    F(std::optional<qint64>, userId)

struct UserSelfTextBookBean
{
    MOVRA_BEAN(UserSelfTextBookBean, MOVRA_USER_SELF_TEXT_BOOK_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfTextBookBean);

#define MOVRA_USER_SELF_TEXT_BOOK_HOM_BEAN_FIELDS(F)                                               \
    F(std::optional<qint64>, canAddBook)                                                           \
    F(std::optional<std::vector<UserSelfTextBookBean>>, userSelfTextBookList)

struct UserSelfTextBookHomBean
{
    MOVRA_BEAN(UserSelfTextBookHomBean, MOVRA_USER_SELF_TEXT_BOOK_HOM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserSelfTextBookHomBean);

} // namespace movra::features::wordbook
