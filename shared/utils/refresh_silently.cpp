/*
 * Awaits an action, holds back whatever it throws and may show it as a toast.
 */
#include "shared/utils/refresh_silently.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

namespace movra::shared {

QCoro::Task<void> refreshSilently(std::function<QCoro::Task<void>()> action, std::function<bool()> shouldToast)
{
    std::exception_ptr error;
    try {
        co_await action();
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    // Asked only after the action has failed, so the answer reflects the page at that moment.
    if (shouldToast && shouldToast() && !core::wasNetworkErrorNotified(error))
        core::AppToast::show(core::userFacingErrorMessage(error));
}

} // namespace movra::shared
