#pragma once

// The handler's side of one call. Copies share one state: the first answer
// is delivered, later ones are ignored. A handler may keep a copy and answer
// later (after a dialog, a keychain job, ...). When the last copy goes away
// unanswered, the caller receives the error "no-reply".

#include "platform/channels/method_response.h"

#include <functional>
#include <memory>

namespace movra::platform {

class MethodReply
{
public:
    using Callback = std::function<void(MethodResponse)>;

    explicit MethodReply(Callback deliver);

    void success(Json value = nullptr) const;
    void error(std::string code, std::string message = {}, Json details = nullptr) const;
    void notImplemented() const;
    void send(MethodResponse response) const;

    bool isAnswered() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace movra::platform
