#pragma once

// What the home header shows of the pupil: the name, the avatar and frame,
// the study-days line, and the header's bottom inset. A record left over
// while logged out is ignored.

#include "core/user/user_info.h"

#include <QString>

#include <optional>

namespace movra::features::wordbook {

struct HeaderUserView
{
    QString name;
    QString avatarUrl;
    // Empty: no frame is drawn.
    QString frameUrl;
    // Empty: no study-days line.
    QString studyDays;

    bool operator==(const HeaderUserView &) const = default;
};

// `defaultAvatarUrl` stands in for an absent or empty avatar.
HeaderUserView headerUserView(bool loggedIn, const std::optional<core::UserInfo> &user,
                              const QString &defaultAvatarUrl);

// 0 phone, 1 tablet portrait, 2 tablet landscape.
// How far a worn frame hangs below and left of the avatar, in design units.
double headerFrameOverhang(int layoutMode);
// The header's bottom inset in design units: 9 (6 on phones), plus the
// frame's overhang when a frame is drawn.
double headerBottomSpacing(bool hasFrame, int layoutMode);

} // namespace movra::features::wordbook
