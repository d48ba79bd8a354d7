/*
 * Gives QML the agreement parameters as a plain map, with the callback mode as an integer, and a
 * way to open a web page without waiting for it.
 */
#include "features/common/qml_common_pages.h"

#include "features/common/agreement_page.h"
#include "features/common/web_view_page.h"

#include "core/logger/app_log.h"
#include "router/my_params.h"

namespace movra::features::common {

namespace {

// Taken by value, so the strings live in the coroutine frame after pushWebView() has returned.
QCoro::Task<void> pushLoggedWebView(router::WebViewParams params)
{
    // The task is not awaited, so an exception has to be logged here or it would go unnoticed.
    try {
        co_await WebViewPage::push(std::move(params));
    } catch (...) {
        core::AppLog::error(QStringLiteral("打开网页失败"), std::current_exception());
    }
}

} // namespace

QmlCommonPages::QmlCommonPages(QObject *parent) : QObject(parent) {}

QVariantMap QmlCommonPages::agreementParams(int id) const
{
    const router::WebViewParams params = AgreementPage::params(id);
    return {{QStringLiteral("title"), params.title},
            {QStringLiteral("webviewUrl"), params.webviewUrl},
            {QStringLiteral("callback"), static_cast<int>(params.callback)}};
}

void QmlCommonPages::pushWebView(const QString &title, const QString &webviewUrl) const
{
    pushLoggedWebView({.title = title, .webviewUrl = webviewUrl});
}

} // namespace movra::features::common

#include "moc_qml_common_pages.cpp"
