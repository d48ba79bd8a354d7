/*
 * Wraps a page's controller tasks in what the user notices: toasts, navigation and the answer to a
 * QML callback. The task is awaited first, and the QPointer then tells whether the page still
 * exists.
 */
#include "features/wordbook/select_history_textbook/textbook_choice_flow.h"

#include "core/auth/auth_session.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

namespace movra::features::wordbook::select_history_textbook {

QCoro::Task<void> finishTextbookChoice(QPointer<QObject> page, QCoro::Task<bool> choice, GoHome goHome,
                                       platform::Container &scope)
{
    bool chosen = false;
    try {
        chosen = co_await std::move(choice);
    } catch (...) {
        if (page)
            core::AppToast::show(QStringLiteral("选择失败，请稍后重试"));
        co_return;
    }
    // The page may have been destroyed during the await; a choice that succeeded then ends without
    // toast or navigation.
    if (!page || !chosen)
        co_return;
    core::AppToast::show(QStringLiteral("选择成功"));
    if (goHome) {
        co_await goHome();
        co_return;
    }
    auto router = scope.read(router::appRouterProvider);
    co_await router::navigate(*router, router::NavMode::go, QString::fromLatin1(core::AuthSession::kHomeLocation));
}

QCoro::Task<void> answerLoadMore(QPointer<QObject> page, QCoro::Task<bool> loading, QJSValue done)
{
    // An exception would leave here before `done` is called, so loadMoreNow() runs its load
    // through loadedWithoutThrowing().
    const bool loaded = co_await std::move(loading);
    if (page && done.isCallable())
        done.call({QJSValue(loaded)});
}

QCoro::Task<bool> loadedWithoutThrowing(QCoro::Task<void> load)
{
    try {
        co_await std::move(load);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

} // namespace movra::features::wordbook::select_history_textbook
