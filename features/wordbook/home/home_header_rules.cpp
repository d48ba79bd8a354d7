/*
 * Derives the home header's texts, image addresses and spacing from the login state, the user
 * record and the layout mode. headerUserView starts with the default avatar and fills in what the
 * record offers; the fields it leaves empty tell the header what to omit.
 */
#include "features/wordbook/home/home_header_rules.h"

namespace movra::features::wordbook {

namespace {

QString headerNonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QString();
}

} // namespace

HeaderUserView headerUserView(bool loggedIn, const std::optional<core::UserInfo> &user,
                              const QString &defaultAvatarUrl)
{
    HeaderUserView view;
    view.avatarUrl = defaultAvatarUrl;
    if (!loggedIn) {
        view.name = QStringLiteral("去登录");
        return view;
    }
    const QString nick = user ? headerNonEmpty(user->nickName) : QString();
    view.name = nick.isEmpty() ? QStringLiteral("Movra用户") : nick;
    // Logged in but without a record: the fallback name and default avatar stand, with no frame or
    // days line.
    if (!user)
        return view;
    if (const QString avatar = headerNonEmpty(user->avatarUrl); !avatar.isEmpty())
        view.avatarUrl = avatar;
    view.frameUrl = headerNonEmpty(user->avatarFrame);
    if (const qint64 days = user->studyDayTotal.value_or(0); days > 0)
        view.studyDays = QStringLiteral("已学：%1天").arg(days);
    return view;
}

double headerFrameOverhang(int layoutMode)
{
    switch (layoutMode) {
    case 0:
        return 9.9;
    case 2:
        return 14.666666666666666;
    default:
        return 18.41860465116279;
    }
}

double headerBottomSpacing(bool hasFrame, int layoutMode)
{
    const double base = layoutMode == 0 ? 6 : 9;
    // A phone with a frame gets 6 + 9.9 = 15.9; without one it stays at 6.
    return hasFrame ? base + headerFrameOverhang(layoutMode) : base;
}

} // namespace movra::features::wordbook
