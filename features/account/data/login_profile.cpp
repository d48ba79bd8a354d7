/*
 * Copies the profile part of a login answer into a new UserInfo, with userPhone becoming phone.
 */
#include "features/account/data/login_profile.h"

#include "features/account/data/account_beans.h"

namespace movra::features::account {

core::UserInfo profileOf(const LoginResultBean &result)
{
    core::UserInfo user;
    user.nickName = result.nickName;
    user.avatarUrl = result.avatarUrl;
    user.avatarFrame = result.avatarFrame;
    user.phone = result.userPhone;
    user.userRole = result.userRole;
    // Study data is optional in the answer; without it studyDayTotal keeps its default.
    if (result.studyData)
        user.studyDayTotal = result.studyData->studyDayTotal;
    return user;
}

} // namespace movra::features::account
