/*
 * Keeps the published profile and the stored profile keys in step: changes write UserStorage first
 * and publish afterwards, so a later build reads back what was stored. The exception is phone,
 * which lives in the published state alone and is gone after a rebuild.
 */
#include "core/user/user_notifier.h"

#include "core/user/user_storage.h"

namespace movra::core {

std::optional<UserInfo> UserNotifier::build(platform::Ref &)
{
    return readStored();
}

std::optional<UserInfo> UserNotifier::readStored()
{
    UserInfo user;
    user.avatarUrl = UserStorage::avatarUrl();
    user.avatarFrame = UserStorage::avatarFrame();
    user.nickName = UserStorage::nickName();
    user.studyDayTotal = UserStorage::studyDayTotal();
    user.userRole = UserStorage::userRole();
    // Presence counts, not content: a stored role of 0 still makes a profile.
    if (!user.avatarUrl && !user.avatarFrame && !user.nickName && !user.studyDayTotal && !user.userRole)
        return std::nullopt;
    return user;
}

QCoro::Task<void> UserNotifier::setUser(UserInfo user)
{
    auto self = retain();
    UserStorage::setAvatarUrl(user.avatarUrl);
    UserStorage::setAvatarFrame(user.avatarFrame);
    UserStorage::setNickName(user.nickName);
    UserStorage::setStudyDayTotal(user.studyDayTotal);
    UserStorage::setUserRole(user.userRole);
    setState(std::move(user));
    co_return;
}

QCoro::Task<void> UserNotifier::clearUser()
{
    auto self = retain();
    UserStorage::clearProfile();
    setState(std::nullopt);
    co_return;
}

QCoro::Task<void> UserNotifier::updateAvatarFrame(QString avatarFrame)
{
    auto self = retain();
    UserStorage::setAvatarFrame(avatarFrame);
    // The store has the new frame by now; without a mounted notifier or a profile there is nothing
    // to publish. Copying the state keeps the other fields, phone included, which a fresh read of
    // the stores would lose.
    if (mounted() && state()) {
        UserInfo next = *state();
        next.avatarFrame = std::move(avatarFrame);
        setState(std::move(next));
    }
    co_return;
}

QCoro::Task<void> UserNotifier::updateAvatarUrl(QString avatarUrl)
{
    auto self = retain();
    UserStorage::setAvatarUrl(avatarUrl);
    if (mounted() && state()) {
        UserInfo next = *state();
        next.avatarUrl = std::move(avatarUrl);
        setState(std::move(next));
    }
    co_return;
}

} // namespace movra::core
