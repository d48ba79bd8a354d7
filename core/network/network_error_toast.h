#pragma once

// Tells the user of a failure once: the toast of userFacingErrorMessage,
// unless the API client toasted it already (wasNetworkErrorNotified).

#include <exception>

namespace movra::core {

void toastUnlessNotified(const std::exception &failure);
void toastUnlessNotified(const std::exception_ptr &failure);

} // namespace movra::core
