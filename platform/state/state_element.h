#pragma once

#include "platform/state/element.h"

#include <QDebug>

#include <concepts>
#include <stdexcept>
#include <type_traits>

namespace movra::platform::detail {

// An element with a state of type S, replaced as a whole, and listeners
// that hear (previous, next) on every change. A change to an equal state
// (when S has ==) is no change.
template<typename S>
class StateElement : public ElementBase
{
public:
    using Listener = std::function<void(const S &previous, const S &next)>;

    using ElementBase::ElementBase;

    // Builds when needed; rethrows a failed computation's error.
    const S &state()
    {
        ensureBuilt();
        if (error_)
            std::rethrow_exception(error_);
        if (!state_)
            throw std::logic_error(std::string(provider().name()) + " has no state");
        return *state_;
    }

    // The state as it is, without building; nullptr when none.
    const S *peek() const { return state_ ? state_.get() : nullptr; }
    const std::exception_ptr &buildError() const { return error_; }

    quint64 addListener(Listener listener)
    {
        auto entry = std::make_shared<Entry>(Entry{nextListenerId_++, std::move(listener)});
        listeners_.push_back(entry);
        return entry->id;
    }

    void removeListener(quint64 id) override
    {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->active = false;
                listeners_.erase(it);
                return;
            }
        }
    }

    // Replaces the state; tells listeners, then dependents of `kinds`.
    void setState(S next, unsigned kinds = WatchAll)
    {
        auto previous = std::exchange(state_, std::make_shared<const S>(std::move(next)));
        const bool hadError = std::exchange(error_, nullptr) != nullptr;
        publish(previous, hadError, kinds);
    }

protected:
    std::shared_ptr<const S> snapshot() const { return state_; }

    // Replaces the state without telling anyone (publish follows).
    void replaceSilently(S next) { state_ = std::make_shared<const S>(std::move(next)); }

    // Tells listeners and dependents that the state moved on from `previous`.
    void publish(const std::shared_ptr<const S> &previous, bool hadError, unsigned kinds)
    {
        auto self = shared_from_this();
        const auto next = state_;
        if (!hadError && (!previous || previous == next || equal(*previous, *next)))
            return; // a first state or an equal one: nobody saw a change
        if (previous && next) {
            const auto listeners = listeners_;
            for (const auto &entry : listeners) {
                if (!entry->active)
                    continue;
                try {
                    entry->callback(*previous, *next);
                } catch (const std::exception &e) {
                    qWarning() << "listener of" << provider().name() << "threw:" << e.what();
                } catch (...) {
                    qWarning() << "listener of" << provider().name() << "threw";
                }
            }
        }
        notifyDependents(kinds);
    }

    // A failed computation: reads rethrow `error`; the last state is kept
    // as the previous value for the next change.
    void setBuildError(std::exception_ptr error)
    {
        error_ = std::move(error);
        notifyDependents(WatchAll);
    }

    int listenerCount() const override { return static_cast<int>(listeners_.size()); }

    void onDisposed() override
    {
        for (const auto &entry : listeners_)
            entry->active = false;
        listeners_.clear();
    }

private:
    struct Entry
    {
        quint64 id;
        Listener callback;
        bool active = true;
    };

    static bool equal(const S &a, const S &b)
    {
        if constexpr (std::equality_comparable<S>)
            return a == b;
        else
            return false;
    }

    std::shared_ptr<const S> state_;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<Entry>> listeners_;
    quint64 nextListenerId_ = 1;
};

// Wraps a callback taking (previous, next) or (next) as a listener.
template<typename S, typename F>
typename StateElement<S>::Listener adaptListener(F &&callback)
{
    if constexpr (std::is_invocable_v<F &, const S &, const S &>) {
        return typename StateElement<S>::Listener(std::forward<F>(callback));
    } else {
        static_assert(std::is_invocable_v<F &, const S &>,
                      "a listener takes (const S &previous, const S &next) or (const S &next)");
        return [f = std::forward<F>(callback)](const S &, const S &next) mutable { f(next); };
    }
}

} // namespace movra::platform::detail

namespace movra::platform {

template<typename S>
const S &Subscription<S>::read() const
{
    auto element = element_.lock();
    if (!element || id_ == 0 || element->isDisposed())
        throw std::logic_error("read on a closed subscription");
    return static_cast<detail::StateElement<S> &>(*element).state();
}

} // namespace movra::platform
