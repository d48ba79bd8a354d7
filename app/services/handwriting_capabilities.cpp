/*
 * Answers that handwriting is unsupported, and both its coroutines finish at once without any
 * work.
 */
#include "app/services/handwriting_capabilities.h"

namespace movra::app {

QCoro::Task<void> HandwritingCapabilities::initialize()
{
    co_return;
}

bool HandwritingCapabilities::isSupported()
{
    return false;
}

QCoro::Task<void> HandwritingCapabilities::preloadModel()
{
    co_return;
}

} // namespace movra::app
