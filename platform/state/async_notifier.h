#pragma once

#include "platform/state/async_element.h"
#include "platform/state/notifier_base.h"

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace movra::platform {

// Like Notifier for asynchronous state: build() is a task whose result
// becomes the state AsyncValue<T>; methods may await and set the state.
// Declare it with AsyncNotifierProvider<YourNotifier>.
template<typename T>
class AsyncNotifier : public detail::NotifierBase
{
public:
    using Value = T;
    using State = AsyncValue<T>;

    virtual QCoro::Task<T> build() = 0;

    // The provider's state (loading while build() runs the first time).
    const AsyncValue<T> &state() const
    {
        auto &element = static_cast<detail::AsyncElement<T> &>(this->element());
        if (const AsyncValue<T> *current = element.peek())
            return *current;
        throw std::logic_error("notifier state read before build()");
    }

protected:
    // Builds the provider again (as ref().invalidateSelf()) and completes
    // once that build has settled, rethrowing its error; CancelledError when
    // the provider is disposed first. This notifier is no longer mounted
    // afterwards: the caller keeps it with retain() and touches no state.
    QCoro::Task<void> rebuildSelfAndWait()
    {
        auto &element = static_cast<detail::AsyncElement<T> &>(this->element());
        const auto keepElement = element.shared_from_this();
        this->ref().invalidateSelf();
        element.ensureBuilt();
        const auto pending = element.futureResult();
        co_await pending->wait();
        if (pending->error)
            std::rethrow_exception(pending->error);
    }

    // Replaces the state and tells listeners; a pending retry is dropped.
    // Ignored once this notifier is no longer mounted.
    void setState(AsyncValue<T> next)
    {
        if (!mounted())
            return;
        auto &element = static_cast<detail::AsyncElement<T> &>(this->element());
        if (element.isBuilding())
            throw std::logic_error("setState inside build(); return the value instead");
        const auto keepSelf = retain();
        const auto keepElement = element.shared_from_this();
        element.setByHand(std::move(next));
    }
};

} // namespace movra::platform
