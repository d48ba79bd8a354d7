#pragma once

#include "core/user/user_info.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::core {

// The profile of the signed-in account, none while there is none. Built
// from the stored profile keys on first use; every change writes the
// stores first and publishes afterwards.
class UserNotifier : public platform::Notifier<std::optional<UserInfo>>
{
public:
    std::optional<UserInfo> build(platform::Ref &ref) override;

    // Stores avatarUrl, avatarFrame, nickName, studyDayTotal and userRole (a
    // none removes its key), then publishes the whole profile.
    QCoro::Task<void> setUser(UserInfo user);
    // Removes the stored profile; the state becomes none.
    QCoro::Task<void> clearUser();
    // Store the one field; an existing profile gets it too, none stays none.
    QCoro::Task<void> updateAvatarFrame(QString avatarFrame);
    QCoro::Task<void> updateAvatarUrl(QString avatarUrl);

    // The profile the stores hold: none when all five keys are absent.
    static std::optional<UserInfo> readStored();
};

// Long-lived: the profile survives with the application.
inline const platform::NotifierProvider<UserNotifier> userProvider{{.name = "userProvider"}};

} // namespace movra::core
