#pragma once

#include <QtGlobal>

#include <memory>

namespace movra::platform {

namespace detail {
class ElementBase;
template<typename S>
class StateElement;
} // namespace detail

// A listener registered on a provider. Destroying (or closing) it removes
// the listener; an autoDispose provider whose last listener leaves is
// disposed. Move-only. Keep it as a member of the object that listens (a
// QObject controller, for instance), so the listener goes with its owner.
class ProviderSubscription
{
public:
    ProviderSubscription() = default;
    ProviderSubscription(ProviderSubscription &&other) noexcept;
    ProviderSubscription &operator=(ProviderSubscription &&other) noexcept;
    ProviderSubscription(const ProviderSubscription &) = delete;
    ProviderSubscription &operator=(const ProviderSubscription &) = delete;
    ~ProviderSubscription();

    void close();
    // Still registered (not closed, and its container still exists).
    bool isActive() const;

protected:
    ProviderSubscription(std::weak_ptr<detail::ElementBase> element, quint64 id)
        : element_(std::move(element)), id_(id)
    {}

    std::weak_ptr<detail::ElementBase> element_;
    quint64 id_ = 0;
};

// A subscription that can also read the listened state.
template<typename S>
class Subscription : public ProviderSubscription
{
public:
    Subscription() = default;

    // The current state; valid until it next changes. Rethrows the error of
    // a plain provider whose computation failed; throws std::logic_error
    // once closed or after the container is gone.
    const S &read() const;

private:
    friend class Container;
    using ProviderSubscription::ProviderSubscription;
};

} // namespace movra::platform
