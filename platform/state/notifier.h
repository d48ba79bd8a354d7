#pragma once

#include "platform/state/notifier_base.h"
#include "platform/state/state_element.h"

#include <stdexcept>

namespace movra::platform {

// A provider's state object with methods that change it. Subclass it, return
// the initial state from build(), and replace the state with setState();
// declare it with NotifierProvider<YourNotifier>. A new notifier is created
// on every build of the provider.
template<typename S>
class Notifier : public detail::NotifierBase
{
public:
    using State = S;

    virtual S build(Ref &ref) = 0;

    // The provider's state (the previous one while build() runs). Throws
    // std::logic_error before the first state and after disposal.
    const S &state() const
    {
        auto &element = static_cast<detail::StateElement<S> &>(this->element());
        if (const auto &error = element.buildError())
            std::rethrow_exception(error);
        if (const S *current = element.peek())
            return *current;
        throw std::logic_error("notifier state read before build() returned");
    }

protected:
    // Replaces the state and tells listeners. Ignored once this notifier is
    // no longer mounted; not allowed inside build().
    void setState(S next)
    {
        if (!mounted())
            return;
        auto &element = static_cast<detail::StateElement<S> &>(this->element());
        if (element.isBuilding())
            throw std::logic_error("setState inside build(); return the state instead");
        const auto keepSelf = retain();
        const auto keepElement = element.shared_from_this();
        element.setState(std::move(next));
    }
};

} // namespace movra::platform
