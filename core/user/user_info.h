#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::core {

// The profile of the signed-in account as the application shows it. Every
// field is optional; the writers of this build fill nickName, avatarUrl,
// avatarFrame, phone, studyDayTotal and userRole and leave the others
// empty. phone is kept in memory only.
#define MOVRA_USER_INFO_FIELDS(F)                                                                  \
    F(std::optional<QString>, nickName)                                                            \
    F(std::optional<QString>, avatarUrl)                                                           \
    F(std::optional<QString>, avatarFrame)                                                         \
    F(std::optional<QString>, phone)                                                               \
    F(std::optional<qint64>, studyDayTotal)                                                        \
    F(std::optional<qint64>, userRole)                                                             \
    F(std::optional<QString>, id)                                                                  \
    F(std::optional<qint64>, gender)                                                               \
    F(std::optional<qint64>, stageId)                                                              \
    F(std::optional<QString>, stageName)                                                           \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<qint64>, unitId)

struct UserInfo
{
    MOVRA_BEAN(UserInfo, MOVRA_USER_INFO_FIELDS);
};

} // namespace movra::core
