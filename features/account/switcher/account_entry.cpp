/*
 * Thin entry functions that pass each request on to the login modal, the dropdown opener, the
 * static resources or the attribution coordinator.
 */
#include "features/account/account_entry.h"

#include "core/config/app_config.h"
#include "features/account/login/attribution_coordinator.h"
#include "features/account/login/login_modal.h"
#include "features/account/switcher/user_dropdown_opener.h"

#include "platform/state/provider.h"

namespace movra::features::account {

QCoro::Task<void> showLoginPrompt(QObject *viewContext)
{
    return LoginModal::show(viewContext);
}

QCoro::Task<void> openAccountDropdown(platform::Container &container, QQuickItem *anchor)
{
    // Owned by the coroutine frame, so the opener stays alive until the opening task below has
    // ended.
    auto opener = std::make_unique<UserDropdownOpener>();
    opener->setContainer(&container);
    auto opening = opener->openNow(anchor);
    co_await std::move(opening);
}

QString defaultAvatarUrl()
{
    return core::staticResourceUrl(QStringLiteral("default_avatar.png"));
}

QCoro::Task<void> resolvePromotionSource(platform::Container &container)
{
    // Kept in a local so that it lasts across the wait for the resolution.
    auto coordinator = container.read(attributionCoordinatorProvider);
    auto resolving = coordinator->resolvePromotionSource();
    co_await std::move(resolving);
}

} // namespace movra::features::account
