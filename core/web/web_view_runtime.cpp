/*
 * Keeps the process-wide runtime in a function-local static, created on first use.
 */
#include "core/web/web_view_runtime.h"

namespace movra::core {

namespace {

std::shared_ptr<WebViewRuntime> &installed()
{
    static std::shared_ptr<WebViewRuntime> runtime;
    return runtime;
}

} // namespace

WebViewRuntime::~WebViewRuntime() = default;

WebViewRuntime *WebViewRuntime::instance()
{
    // The caller gets no ownership; setInstance() may release the object behind this pointer.
    return installed().get();
}

void WebViewRuntime::setInstance(std::shared_ptr<WebViewRuntime> runtime)
{
    installed() = std::move(runtime);
}

} // namespace movra::core
