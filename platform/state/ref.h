#pragma once

#include "platform/async/request_gate.h"
#include "platform/state/provider_base.h"

#include <qcoro/qcorotask.h>

#include <QtGlobal>

#include <functional>
#include <memory>

namespace movra::platform {

template<typename N>
struct NotifierHandle;

namespace detail {
class NotifierBase;
}

// What a provider's computation sees of the container: a handle to one build
// of one element. Copies are cheap and refer to the same build. A ref stops
// being current when its element is rebuilt or disposed; from then on every
// call except mounted() and isCurrent() throws std::logic_error, so a late
// computation cannot touch state it no longer owns.
class Ref
{
public:
    Ref() = default;

    // The state of `provider`; this provider is rebuilt when it changes.
    // An asynchronous provider is watched as its AsyncValue. Rethrows the
    // error of a plain provider whose computation failed.
    template<typename S>
    const S &watch(const ProviderOf<S> &provider) const;

    // The state of `provider`, without depending on it.
    template<typename S>
    S read(const ProviderOf<S> &provider) const;

    // The notifier object of a notifier provider (to call its methods).
    template<typename N>
    N &read(const NotifierHandle<N> &handle) const;

    // The next settled result of an asynchronous provider (its value, or its
    // error rethrown). This provider is rebuilt when the watched provider
    // starts over, not when the awaited result arrives.
    template<typename T>
    QCoro::Task<T> watchFuture(const AsyncProviderOf<T> &provider) const;

    // Like watchFuture without the dependency; keeps the provider alive
    // until its result arrives.
    template<typename T>
    QCoro::Task<T> readFuture(const AsyncProviderOf<T> &provider) const;

    // Calls callback(previous, next) (or callback(next)) when the state of
    // `provider` changes, for as long as this build is current.
    template<typename S, typename F>
    void listen(const ProviderOf<S> &provider, F &&callback) const;

    // Runs when this build ends: before the next build, or at disposal.
    void onDispose(std::function<void()> callback) const;
    // Keeps an autoDispose provider alive after its last listener left,
    // until the next build.
    void keepAlive() const;
    // Computes this provider again (now when it is listened, else on the
    // next read). Not allowed while the synchronous part of the build runs.
    void invalidateSelf() const;
    // Same as Container::invalidate, on this ref's container.
    void invalidate(const ProviderBase &provider) const;
    void invalidate(const FamilyBase &family) const;

    // The element is still alive (not disposed), possibly rebuilt since.
    bool mounted() const;
    // The element is alive and this is still its current build.
    bool isCurrent() const;

private:
    friend class detail::ElementBase;
    friend class detail::NotifierBase;

    Ref(std::weak_ptr<detail::ElementBase> element, quint64 buildId)
        : element_(std::move(element)), buildId_(buildId)
    {}

    // The element; throws std::logic_error when this ref is not current.
    detail::ElementBase &current(const char *operation) const;

    std::weak_ptr<detail::ElementBase> element_;
    quint64 buildId_ = 0;
};

// True only while the provider behind `ref` is mounted, `ref` is still its
// current build (the provider was not rebuilt) and `token` is the gate's
// generation. Check it after every wait; when false, drop the result.
bool isActive(const Ref &ref, const RequestGate &gate, RequestGate::Token token);

} // namespace movra::platform
