#pragma once

#include "platform/channels/messenger.h"

#include <map>
#include <memory>

namespace movra::platform {

// The in-process messenger: calls go straight to the handler on the calling
// (UI) thread.
class LocalMessenger final : public Messenger
{
public:
    void setHandler(const std::string &channel, MethodHandler handler, const void *owner) override;
    void removeHandler(const std::string &channel, const void *owner) override;
    bool hasHandler(const std::string &channel) const override;
    void send(const std::string &channel, MethodCall call, MethodReply::Callback onResponse) override;

private:
    struct Entry
    {
        // Shared, so that a handler may replace or remove itself while it runs.
        std::shared_ptr<MethodHandler> handler;
        const void *owner = nullptr;
    };
    std::map<std::string, Entry> handlers_;
};

} // namespace movra::platform
