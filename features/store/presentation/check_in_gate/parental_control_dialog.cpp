/*
 * Shows the parental lock's dialog and turns its string result into navigation. The router and the
 * page under the dialog are looked up first, then the coroutine waits for the dialog to close and
 * pops that page, pushes /my or does nothing.
 */
#include "features/store/presentation/check_in_gate/parental_control_dialog.h"

#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace movra::features::store {

QUrl ParentalControlDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Store/qml/ParentalControlDialog.qml"));
}

QCoro::Task<void> ParentalControlDialog::show(QQuickItem *view)
{
    // Everything needed from view is resolved before the await, since the item may be gone when
    // the dialog closes.
    platform::Container *scope = platform::EngineContainer::of(view);
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    // The page that holds the gate, to leave on "取消".
    const platform::RoutePtr page = router ? router->currentPage() : nullptr;
    const shared::DialogOptions options{.barrierDismissible = false, .canPop = false, .opener = view};
    auto showing = shared::AppDialogs::show(viewUrl(), {}, options);
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!router || !result)
        co_return;
    const QString action = result->toString();
    if (action == QLatin1String("cancel")) {
        // Pops only while the gate's page is still current; otherwise some other page would be
        // removed.
        if (page && router->currentPage() == page)
            router->pop();
    } else if (action == QLatin1String("confirm")) {
        auto opening = router::navigate(*router, router::NavMode::push, QStringLiteral("/my"));
        co_await std::move(opening);
    }
}

} // namespace movra::features::store
