/*
 * Moves, closes and queries the handle that ties a listener to its element. The element is held
 * weakly, so a handle never keeps it alive and can be closed after it is gone.
 */
#include "platform/state/subscription.h"

#include "platform/state/element.h"

namespace movra::platform {

ProviderSubscription::ProviderSubscription(ProviderSubscription &&other) noexcept
    : element_(std::move(other.element_)), id_(std::exchange(other.id_, 0))
{}

ProviderSubscription &ProviderSubscription::operator=(ProviderSubscription &&other) noexcept
{
    if (this != &other) {
        close();
        element_ = std::move(other.element_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ProviderSubscription::~ProviderSubscription()
{
    close();
}

void ProviderSubscription::close()
{
    auto element = element_.lock();
    element_.reset();
    if (!element || id_ == 0)
        return;
    // The listener goes first, so that the auto-dispose check runs without it.
    element->removeListener(std::exchange(id_, 0));
    element->maybeAutoDispose();
}

bool ProviderSubscription::isActive() const
{
    auto element = element_.lock();
    return element && !element->isDisposed() && id_ != 0;
}

} // namespace movra::platform
