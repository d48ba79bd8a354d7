/*
 * Connects a provider's build to the providers it uses. Each call first checks that the ref is
 * current, then finds the other element through dependencyOf(), which rejects cycles. The watching
 * calls record a dependency so the owner is rebuilt later, while the reading ones only take the
 * result. Errors met on the way in watch() and in reading a state are noted on the owner as
 * inherited, which keeps them apart from its own failures.
 */
#pragma once

// Template members of Ref; included at the end of container.h.

#include "platform/state/container.h"

namespace movra::platform {

namespace detail {

template<typename S>
void noteStateError(ElementBase &owner, const S &state)
{
    // An asynchronous state carries its error as a value, so nothing is thrown and the owner has
    // to be told here.
    if constexpr (IsAsyncValue<S>::value) {
        if (state.hasError())
            owner.noteInheritedError(state.error());
    } else {
        (void)owner;
        (void)state;
    }
}

// The element of `provider` as seen from `owner`'s build, never `owner`
// itself nor one that is building (that would be a cycle).
template<typename E, typename P>
E &dependencyOf(ElementBase &owner, const P &provider)
{
    auto &element = owner.container().elementFor(provider);
    if (&element == &owner || element.isBuilding())
        throw std::logic_error(std::string(owner.provider().name()) + " and " + provider.name()
                               + " depend on each other");
    return static_cast<E &>(element);
}

} // namespace detail

template<typename S>
const S &Ref::watch(const ProviderOf<S> &provider) const
{
    auto &owner = current("watch");
    auto keepOwner = owner.shared_from_this();
    auto &dependency = detail::dependencyOf<detail::StateElement<S>>(owner, provider);
    dependency.ensureBuilt();
    // Recorded before the state is read: if state() throws, the owner still depends on the
    // provider and can recover when it changes.
    owner.addDependency(dependency, detail::WatchValue);
    try {
        const S &state = dependency.state();
        detail::noteStateError(owner, state);
        return state;
    } catch (...) {
        owner.noteInheritedError(std::current_exception());
        throw;
    }
}

template<typename S>
S Ref::read(const ProviderOf<S> &provider) const
{
    auto &owner = current("read");
    auto keepOwner = owner.shared_from_this();
    auto &dependency = detail::dependencyOf<detail::StateElement<S>>(owner, provider);
    auto keep = dependency.shared_from_this();
    // Reading adds no listener whose leaving could end the state later, so the disposal check is
    // requested here.
    dependency.scheduleDisposalCheck();
    try {
        // Copied out while keep holds the element, so the result does not depend on its lifetime.
        S state = dependency.state();
        detail::noteStateError(owner, state);
        return state;
    } catch (...) {
        owner.noteInheritedError(std::current_exception());
        throw;
    }
}

template<typename N>
N &Ref::read(const NotifierHandle<N> &handle) const
{
    auto &owner = current("read");
    auto &dependency = detail::dependencyOf<detail::ElementBase>(owner, *handle.provider);
    auto keep = dependency.shared_from_this();
    N &notifier = handle.access(dependency);
    dependency.scheduleDisposalCheck();
    return notifier;
}

template<typename T>
QCoro::Task<T> Ref::watchFuture(const AsyncProviderOf<T> &provider) const
{
    auto &owner = current("watchFuture");
    auto &dependency = detail::dependencyOf<detail::AsyncElement<T>>(owner, provider);
    dependency.ensureBuilt();
    owner.addDependency(dependency, detail::WatchFuture);
    // This is no coroutine itself, so the checks and the dependency above take effect at the call,
    // not at the first await. The owner is passed weakly, with the build id that identifies the
    // asking build.
    return detail::awaitResult<T>(dependency.futureResult(), owner.weak_from_this(), buildId_);
}

template<typename T>
QCoro::Task<T> Ref::readFuture(const AsyncProviderOf<T> &provider) const
{
    auto &owner = current("readFuture");
    auto &dependency = detail::dependencyOf<detail::AsyncElement<T>>(owner, provider);
    // The empty callback is intended: the subscription exists to keep the provider listened to,
    // and moves into the awaiting task.
    auto subscription = owner.container().listen(provider, [](const AsyncValue<T> &) {});
    return detail::awaitResult<T>(dependency.futureResult(), owner.weak_from_this(), buildId_,
                                  std::move(subscription));
}

template<typename S, typename F>
void Ref::listen(const ProviderOf<S> &provider, F &&callback) const
{
    auto &owner = current("listen");
    // Called for its cycle check alone; the element it returns is not needed.
    detail::dependencyOf<detail::StateElement<S>>(owner, provider);
    owner.addBuildSubscription(owner.container().listen(provider, std::forward<F>(callback)));
}

} // namespace movra::platform
