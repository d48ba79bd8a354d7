/*
 * Shows the failure text as a toast unless the error carries the notified mark; an error without
 * an HTTP request behind it has no mark and is therefore shown.
 */
#include "core/network/network_error_toast.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

namespace movra::core {

void toastUnlessNotified(const std::exception &failure)
{
    if (!wasNetworkErrorNotified(failure))
        AppToast::show(userFacingErrorMessage(failure));
}

void toastUnlessNotified(const std::exception_ptr &failure)
{
    if (!wasNetworkErrorNotified(failure))
        AppToast::show(userFacingErrorMessage(failure));
}

} // namespace movra::core
