#pragma once

// What other feature areas use of the account area: the login prompt, the
// account dropdown of the profile picture and the promotion-source step.

#include <qcoro/qcorotask.h>

#include <QString>

class QObject;
class QQuickItem;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// LoginModal: "登录提示" with "取消" and "去登录".
QCoro::Task<void> showLoginPrompt(QObject *viewContext);
// The profile tap (UserDropdownOpener): the family's dropdown below
// `anchor` while logged in with a stored domain id, otherwise the login
// prompt. Completes when the dropdown closes.
QCoro::Task<void> openAccountDropdown(platform::Container &container, QQuickItem *anchor);
// The default avatar of the static resource host; empty when no host is set.
QString defaultAvatarUrl();
// AttributionCoordinator::resolvePromotionSource of the container's scope.
QCoro::Task<void> resolvePromotionSource(platform::Container &container);

} // namespace movra::features::account
