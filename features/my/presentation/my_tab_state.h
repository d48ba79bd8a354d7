#pragma once

// What the my tab shows: the login flag at build time, the signed-in user's
// detail (none signed out or when it failed to load) and the server's menu
// in its order. Replaced as a whole.

#include "features/account/data/account_beans.h"
#include "features/my/data/models/my_beans.h"

#include <optional>
#include <vector>

namespace movra::features::my {

struct MyTabState
{
    bool isLoggedIn = false;
    std::optional<account::LoginResultBean> userInfo;
    std::vector<UserCenterMenuBean> menuList;

    bool operator==(const MyTabState &) const = default;
};

} // namespace movra::features::my
