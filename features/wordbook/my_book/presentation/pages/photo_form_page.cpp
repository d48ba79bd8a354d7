/*
 * Ties a photo form's overlay and controller to its route instead of to the lifetime of the
 * object. followRoute subscribes to the route, didPop then takes the overlay down and lets the
 * controller go, and the destructor does the overlay part for a page that saw no pop. Two flags
 * record whether this object subscribed and whether it put an overlay up, so cleanup happens only
 * when it is owed.
 */
#include "features/wordbook/my_book/presentation/pages/photo_form_page.h"

#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/router/route_page_item.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_route_observer.h"
#include "shared/widgets/loading_overlay.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace movra::features::wordbook::my_book {

PhotoFormPage::PhotoFormPage(QString name, QObject *parent) : QObject(parent), name_(std::move(name)) {}

PhotoFormPage::~PhotoFormPage()
{
    // The observer was given this object by reference, so the subscription has to end before the
    // object does.
    if (followsRoute_)
        router::routeObserver()->unsubscribe(*this);
    dismissOverlay();
}

void PhotoFormPage::didPop()
{
    dismissOverlay();
    releaseController();
}

platform::Container *PhotoFormPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void PhotoFormPage::followRoute()
{
    if (auto *page = platform::RoutePageItem::of(this); page && page->route() && !followsRoute_) {
        router::routeObserver()->subscribe(*this, page->route());
        followsRoute_ = true;
    }
}

void PhotoFormPage::showOverlay(const char *status)
{
    showsOverlay_ = true;
    shared::LoadingOverlay::instance().show(QString::fromUtf8(status));
}

void PhotoFormPage::dismissOverlay()
{
    // The overlay is shared by the whole app, so a page that shows none must not dismiss it.
    // Clearing the flag first also makes the destructor's call after a pop do nothing.
    if (!std::exchange(showsOverlay_, false))
        return;
    shared::LoadingOverlay::instance().dismiss();
}

QCoro::Task<std::optional<QString>> PhotoFormPage::pickPhoto()
{
    platform::Container *scope = container();
    if (!scope)
        co_return std::nullopt;
    if (auto *item = qobject_cast<QQuickItem *>(parent()); item && item->window() && item->window()->activeFocusItem())
        item->window()->activeFocusItem()->setFocus(false);
    const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
    if (!hooks.pickPhoto)
        co_return std::nullopt;
    // The picker gets a guarded pointer because the page can go while it is open. After the wait
    // only the local path is touched, no member.
    auto picking = hooks.pickPhoto(QPointer<QObject>(parent() ? parent() : this));
    std::optional<QString> path = co_await std::move(picking);
    co_return path;
}

platform::FailureReport PhotoFormPage::reportAs(const char *flow) const
{
    // The name is copied, so a report can still run after the page is gone. `flow` is kept as a
    // bare pointer and must outlive the report, as a string literal does.
    return [name = name_, flow](std::exception_ptr failure) {
        core::AppLog::warning(name + QLatin1Char('.') + QString::fromLatin1(flow) + QStringLiteral(" 失败: ")
                              + core::errorText(failure));
    };
}

} // namespace movra::features::wordbook::my_book

#include "moc_photo_form_page.cpp"
