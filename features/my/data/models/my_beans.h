#pragma once

// The my area's own record: one entry of the server's menu. Every field is
// optional without a default; integers keep the integer part of any number
// (4.0 reads 4); a value of the wrong kind fails the whole read. The writer
// writes all seven keys in order, absent as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::features::my {

// iconUrl: a network picture when it begins with "http", else an asset;
// menuType: what a tap does; needLogin 1: only for a signed-in pupil;
// noWxKfQrcode: the customer-service QR picture shown without the chat.
#define MOVRA_USER_CENTER_MENU_BEAN_FIELDS(F)                                                      \
    F(std::optional<QString>, iconUrl)                                                             \
    F(std::optional<QString>, menuName)                                                            \
    F(std::optional<qint64>, menuType)                                                             \
    F(std::optional<QString>, menuUrl)                                                             \
    F(std::optional<qint64>, needLogin)                                                            \
    F(std::optional<QString>, noWxKfQrcode)                                                        \
    F(std::optional<QString>, rightTip)

struct UserCenterMenuBean
{
    MOVRA_BEAN(UserCenterMenuBean, MOVRA_USER_CENTER_MENU_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserCenterMenuBean);

} // namespace movra::features::my
