#pragma once

#include "platform/state/async_element.h"
#include "platform/state/retry_policy.h"
#include "platform/state/state_element.h"

#include <unordered_map>
#include <vector>

namespace movra::platform {

// A handle to the notifier object of a notifier provider: p.notifier().
template<typename N>
struct NotifierHandle
{
    const ProviderBase *provider;
    N &(*access)(detail::ElementBase &element);
};

struct ContainerOptions
{
    // Providers (or whole families) replaced in this container.
    std::vector<Override> overrides;
    // Whether failed asynchronous providers are computed again; never by
    // default (tests see an error at once).
    RetryPolicy retry;
    // A child container keeps its own elements for what it overrides and
    // uses the parent's for everything else. The parent must outlive it.
    Container *parent = nullptr;
};

// Holds the state of providers: one element per provider, created on first
// use. Single-threaded (the UI thread). Destroying the container disposes
// every element in reverse order of their first completed build, so a
// dependent goes before what it watched first.
class Container
{
public:
    explicit Container(ContainerOptions options = {});
    ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    // The current state (computed when needed). An autoDispose provider
    // that nobody listens to is disposed at the next turn of the event loop.
    template<typename S>
    S read(const ProviderOf<S> &provider);

    // The notifier object of a notifier provider.
    template<typename N>
    N &read(const NotifierHandle<N> &handle);

    // The next settled result of an asynchronous provider; keeps it alive
    // until then. Throws CancelledError when the container goes first.
    template<typename T>
    QCoro::Task<T> readFuture(const AsyncProviderOf<T> &provider);

    // Calls callback(previous, next) (or callback(next)) on every change
    // until the subscription is destroyed. The provider is built at once.
    template<typename S, typename F>
    [[nodiscard]] Subscription<S> listen(const ProviderOf<S> &provider, F &&callback);

    // Marks the state out of date: recomputed at once when listened,
    // otherwise on the next read. Does nothing for a provider not in use.
    void invalidate(const ProviderBase &provider);
    // Invalidates every member of the family.
    void invalidate(const FamilyBase &family);

    // Recomputes now and returns the new state (for an asynchronous
    // provider: loading, keeping the previous value).
    template<typename S>
    S refresh(const ProviderOf<S> &provider);

    // Whether the provider currently has an element (in this container or
    // the parent it uses).
    bool exists(const ProviderBase &provider) const;

    const RetryPolicy &retryPolicy() const { return retry_; }

    // Internal: used by Ref and the elements.
    detail::ElementBase &elementFor(const ProviderBase &provider);
    template<typename S>
    detail::StateElement<S> &elementOf(const ProviderOf<S> &provider)
    {
        return static_cast<detail::StateElement<S> &>(elementFor(provider));
    }
    template<typename T>
    detail::AsyncElement<T> &asyncElementOf(const AsyncProviderOf<T> &provider)
    {
        return static_cast<detail::AsyncElement<T> &>(elementFor(provider));
    }
    bool isDisposing() const { return disposing_; }
    quint64 nextOrder() { return ++lastOrder_; }
    void forget(detail::ElementBase &element);

private:
    detail::ElementBase *find(const ProviderBase &provider) const;
    const Override *overrideFor(const ProviderBase &provider) const;

    std::vector<Override> overrides_;
    std::unordered_map<const void *, const Override *> overrideIndex_;
    RetryPolicy retry_;
    Container *parent_;
    std::unordered_map<const void *, std::shared_ptr<detail::ElementBase>> elements_;
    quint64 lastOrder_ = 0;
    bool disposing_ = false;
    int children_ = 0;
};

template<typename S>
S Container::read(const ProviderOf<S> &provider)
{
    auto &element = elementOf(provider);
    auto keep = element.shared_from_this();
    element.scheduleDisposalCheck();
    return element.state();
}

template<typename N>
N &Container::read(const NotifierHandle<N> &handle)
{
    auto &element = elementFor(*handle.provider);
    auto keep = element.shared_from_this();
    N &notifier = handle.access(element);
    element.scheduleDisposalCheck();
    return notifier;
}

template<typename T>
QCoro::Task<T> Container::readFuture(const AsyncProviderOf<T> &provider)
{
    auto subscription = listen(provider, [](const AsyncValue<T> &) {});
    auto pending = asyncElementOf(provider).futureResult();
    return detail::awaitResult<T>(std::move(pending), {}, 0, std::move(subscription));
}

template<typename S, typename F>
Subscription<S> Container::listen(const ProviderOf<S> &provider, F &&callback)
{
    auto &element = elementOf(provider);
    const quint64 id = element.addListener(detail::adaptListener<S>(std::forward<F>(callback)));
    Subscription<S> subscription(element.weak_from_this(), id);
    element.ensureBuilt();
    return subscription;
}

template<typename S>
S Container::refresh(const ProviderOf<S> &provider)
{
    invalidate(provider);
    return read(provider);
}

} // namespace movra::platform

#include "platform/state/ref_impl.h"
