#pragma once

#include "platform/async/clock.h"
#include "platform/state/provider_base.h"
#include "platform/state/ref.h"
#include "platform/state/subscription.h"

#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace movra::platform::detail {

enum class BuildReason {
    First,      // never built
    Dependency, // a watched provider changed
    Refresh,    // invalidate / refresh
    Retry,      // the retry policy asked for it
};

// How one element depends on another.
enum DependencyKind : unsigned {
    WatchValue = 1,  // rebuild on every change of the state
    WatchFuture = 2, // rebuild when the provider starts over, not when its result arrives
    WatchAll = WatchValue | WatchFuture,
};

// The state of one provider inside one container, without its type: the
// build cycle, dependencies both ways, disposal and retries. Everything runs
// on one thread; nothing here locks.
class ElementBase : public std::enable_shared_from_this<ElementBase>
{
public:
    ElementBase(Container &container, const ProviderBase &provider);
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;
    virtual ~ElementBase();

    Container &container() const { return container_; }
    const ProviderBase &provider() const { return provider_; }
    bool isDisposed() const { return disposed_; }
    bool isBuilding() const { return building_; }
    quint64 buildId() const { return buildId_; }
    // Changes whenever a running computation's result would be stale.
    quint64 resultGeneration() const { return resultGeneration_; }
    // Position in the container's disposal order (first completed build).
    quint64 order() const { return order_; }

    // Builds when never built or invalidated. Throws std::logic_error when
    // asked while building (a provider that depends on itself).
    void ensureBuilt();
    // Marks the state out of date; rebuilds at once when listened.
    void invalidate(BuildReason reason);
    // Ends the element: onDispose callbacks, dependencies released.
    void dispose();
    // Disposes an unlistened autoDispose element now.
    void maybeAutoDispose();
    // Same, at the next turn of the event loop (after a plain read).
    void scheduleDisposalCheck();
    bool hasListeners() const { return listenerCount() > 0 || !dependents_.empty(); }

    // Bookkeeping of the current build, called through Ref.
    void addDependency(ElementBase &dependency, unsigned kind);
    void addBuildSubscription(ProviderSubscription subscription);
    void addOnDispose(std::function<void()> callback);
    void setKeepAlive() { keepAlive_ = true; }
    void noteInheritedError(const std::exception_ptr &error);
    bool isInheritedError(const std::exception_ptr &error) const;

    virtual void removeListener(quint64 id) = 0;

protected:
    // Before the build, outside it (may set the state without notifying).
    virtual void prepare(BuildReason) {}
    // The computation itself; must not throw (errors become state).
    virtual void build(Ref &ref, BuildReason reason) = 0;
    // After the build: publish the result.
    virtual void commit(BuildReason reason) = 0;
    virtual int listenerCount() const = 0;
    // Typed clean-up at disposal.
    virtual void onDisposed() {}

    // Marks the dependents whose kind matches `kinds` out of date, then
    // rebuilds those that are listened.
    void notifyDependents(unsigned kinds);

    void scheduleRetry(Millis delay);
    void cancelRetry();
    int retryCount() const { return retryCount_; }
    void resetRetries() { retryCount_ = 0; }

private:
    void rebuild(BuildReason reason);
    void markDirty(BuildReason reason);
    void runOnDispose();
    void releaseDependencies(std::unordered_map<ElementBase *, unsigned> &old);

    Container &container_;
    const ProviderBase &provider_;

    Ref ref_;
    quint64 buildId_ = 0;
    quint64 resultGeneration_ = 0;
    quint64 order_ = 0;
    bool built_ = false;
    bool dirty_ = true;
    BuildReason pendingReason_ = BuildReason::First;
    bool building_ = false;
    bool disposed_ = false;
    bool keepAlive_ = false;
    bool disposalCheckScheduled_ = false;

    std::unordered_map<ElementBase *, unsigned> dependencies_;
    std::unordered_map<ElementBase *, unsigned> dependents_;
    std::vector<ProviderSubscription> buildSubscriptions_;
    std::vector<std::function<void()>> onDispose_;
    std::vector<std::exception_ptr> inheritedErrors_;

    int retryCount_ = 0;
    Clock *retryClock_ = nullptr;
    Clock::TimerId retryTimer_ = 0;
};

} // namespace movra::platform::detail
