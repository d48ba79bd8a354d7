/*
 * Builds the list state from the server's answer; a missing account list becomes an empty one.
 */
#include "features/account/child_account/check_account_state.h"

namespace movra::features::account {

CheckAccountState CheckAccountState::fromAnswer(const AllUserBean &answer)
{
    return {.topText = answer.topText, .userList = answer.userList.value_or(std::vector<UserAccountBean>{})};
}

} // namespace movra::features::account
