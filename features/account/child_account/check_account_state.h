#pragma once

#include "features/account/data/account_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::account {

// The loaded accounts of a family: the hint above the list and the accounts
// in the server's order (empty when the answer has none).
struct CheckAccountState
{
    std::optional<QString> topText;
    std::vector<UserAccountBean> userList;

    static CheckAccountState fromAnswer(const AllUserBean &answer);

    bool operator==(const CheckAccountState &) const = default;
};

} // namespace movra::features::account
