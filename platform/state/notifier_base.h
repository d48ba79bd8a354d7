#pragma once

#include "platform/async/request_gate.h"
#include "platform/state/ref.h"

#include <memory>

namespace movra::platform::detail {

template<typename N>
class NotifierElement;
template<typename N>
class AsyncNotifierElement;

// What Notifier and AsyncNotifier share: the ref of the build that created
// the notifier, and the liveness checks. A provider creates a new notifier
// object on every build; an old one is no longer mounted.
class NotifierBase
{
public:
    NotifierBase(const NotifierBase &) = delete;
    NotifierBase &operator=(const NotifierBase &) = delete;
    virtual ~NotifierBase() = default;

    // Still the live notifier of its provider (not rebuilt, not disposed).
    bool mounted() const { return ref_.isCurrent(); }
    // mounted() and `token` is still the gate's generation.
    bool isActive(const RequestGate &gate, RequestGate::Token token) const { return platform::isActive(ref_, gate, token); }

    // Keeps this object (not its provider) alive while held. A method that
    // waits takes it before its first co_await, then checks mounted() or
    // isActive() after every wait.
    [[nodiscard]] std::shared_ptr<void> retain() const { return self_.lock(); }

protected:
    NotifierBase() = default;

    const Ref &ref() const { return ref_; }
    // The element while it is alive; throws std::logic_error once disposed.
    ElementBase &element() const;

private:
    template<typename>
    friend class NotifierElement;
    template<typename>
    friend class AsyncNotifierElement;

    void attach(const Ref &ref, std::weak_ptr<NotifierBase> self)
    {
        ref_ = ref;
        self_ = std::move(self);
    }

    Ref ref_;
    std::weak_ptr<NotifierBase> self_;
};

} // namespace movra::platform::detail
