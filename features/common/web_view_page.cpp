/*
 * Tries the separate window first and the system browser only when that answers false; an
 * exception from either attempt goes to the caller.
 */
#include "features/common/web_view_page.h"

#include "core/web/desktop_web_view.h"
#include "core/web/external_url_launcher.h"
#include "router/my_params.h"

namespace movra::features::common {

QCoro::Task<bool> WebViewPage::push(router::WebViewParams params)
{
    if (co_await core::DesktopWebView::open(params.title, params.webviewUrl))
        co_return true;
    co_return co_await core::ExternalUrlLauncher::open(params.webviewUrl);
}

} // namespace movra::features::common
