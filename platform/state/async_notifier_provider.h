/*
 * Connects an AsyncNotifier subclass to the asynchronous element: each build makes a new notifier
 * through the factory and hands its task to AsyncElement, which turns the result into the state.
 */
#pragma once

#include "platform/state/async_notifier.h"
#include "platform/state/notifier_provider_base.h"

#include <concepts>
#include <functional>
#include <memory>

namespace movra::platform {

namespace detail {

template<typename N>
class AsyncNotifierElement final : public AsyncElement<typename N::Value>
{
    using T = typename N::Value;

public:
    using Factory = std::function<std::unique_ptr<N>()>;

    AsyncNotifierElement(Container &container, const ProviderBase &provider,
                         std::shared_ptr<const Factory> factory)
        : AsyncElement<T>(container, provider), factory_(std::move(factory))
    {}

    N &notifier()
    {
        this->ensureBuilt();
        // Null when the factory has thrown or returned null on the first build; after a later
        // failure of that kind the previous notifier is still returned.
        if (!notifier_)
            throw std::logic_error(std::string(this->provider().name()) + " has no notifier");
        return *notifier_;
    }

protected:
    void build(Ref &ref, BuildReason) override
    {
        try {
            std::shared_ptr<N> created((*factory_)());
            if (!created)
                throw std::logic_error(std::string(this->provider().name()) + ": the factory gave no notifier");
            created->attach(ref, created);
            // Stored before build() is called, so notifier() works even if that call throws at
            // once.
            notifier_ = created;
            // The task runs on the notifier object, which it keeps alive.
            this->start(created->build(), created);
        } catch (...) {
            // The exception is kept for commit(), which turns it into an error state and may
            // schedule a retry.
            this->startFailed(std::current_exception());
        }
    }

    void onDisposed() override
    {
        AsyncElement<T>::onDisposed();
        // Releases only the element's reference; a task still running holds its own through
        // `keep`.
        notifier_.reset();
    }

private:
    std::shared_ptr<const Factory> factory_;
    std::shared_ptr<N> notifier_;
};

} // namespace detail

// The provider of an AsyncNotifier subclass N; its state is
// AsyncValue<N::Value>. Read the notifier with read(provider.notifier()).
template<typename N>
class AsyncNotifierProvider : public detail::NotifierProviderBase<N, AsyncProviderOf<typename N::Value>, detail::AsyncNotifierElement>
{
public:
    using detail::NotifierProviderBase<N, AsyncProviderOf<typename N::Value>, detail::AsyncNotifierElement>::NotifierProviderBase;
};

} // namespace movra::platform
