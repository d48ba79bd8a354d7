#pragma once

// A named channel over a Messenger. Values are movra::platform::Json
// (nlohmann::ordered_json): arguments go in as JSON, results come back as
// JSON, null for "no value".
//
//   MethodChannel splash(host.messenger(), "movra/splash");
//   MethodResponse r = co_await splash.invoke("dismiss");
//
// The messenger must outlive the channel. A channel removes the handler it
// installed when it is destroyed.

#include "platform/channels/messenger.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

namespace movra::platform {

class MethodChannel
{
public:
    // A handler that answers with a coroutine; an exception it throws
    // becomes the error "handler-failed".
    using TaskHandler = std::function<QCoro::Task<MethodResponse>(MethodCall call)>;

    MethodChannel(Messenger &messenger, std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    const std::string &name() const { return name_; }

    // Installs the handler of this channel; an empty handler removes it.
    void setMethodCallHandler(MethodHandler handler);
    void setTaskHandler(TaskHandler handler);

    // Calls `method`; `onResponse` receives the answer exactly once,
    // possibly before invoke() returns.
    void invoke(std::string method, Json arguments, MethodReply::Callback onResponse) const;
    // The same as a coroutine: completes with the answer.
    QCoro::Task<MethodResponse> invoke(std::string method, Json arguments = nullptr) const;

private:
    Messenger &messenger_;
    std::string name_;
    bool installed_ = false;
};

} // namespace movra::platform
