#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::shared {

// Runs a background refresh whose failure must not disturb the page: every
// error ends here. When shouldToast() answers true (typically "the page is
// still shown") and the error was not already announced by the API client,
// its user-facing text is toasted. An empty shouldToast never toasts.
QCoro::Task<void> refreshSilently(std::function<QCoro::Task<void>()> action, std::function<bool()> shouldToast);

} // namespace movra::shared
