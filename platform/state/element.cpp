/*
 * Runs the life of an element: marking it out of date, rebuilding it, telling its dependents and
 * disposing it. A change marks the affected dependents dirty before rebuilding the listened ones;
 * the others wait until ensureBuilt is next called. Links between elements are raw pointers kept
 * on both sides, so whatever removes one side must remove the other. Callbacks may drop the last
 * outside reference to an element, so rebuild and dispose hold one of their own while they run.
 */
#include "platform/state/element.h"

#include "platform/state/container.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace movra::platform::detail {

namespace {

// Synchronous builds running on this thread, and the dependents told of a
// change meanwhile. Those are rebuilt once the outermost build has ended:
// rebuilt inside it, a dependent that watches the provider still building
// would take it for a cycle.
thread_local int runningBuilds = 0;
thread_local std::vector<std::weak_ptr<ElementBase>> deferredRebuilds;

// Each entry is removed before it is built, since that build ends by calling this function again
// and may empty the queue itself. An element queued twice is built once: the second time
// ensureBuilt finds it clean.
void rebuildDeferred()
{
    while (runningBuilds == 0 && !deferredRebuilds.empty()) {
        const std::shared_ptr<ElementBase> next = deferredRebuilds.front().lock();
        deferredRebuilds.erase(deferredRebuilds.begin());
        if (next && !next->isDisposed() && !next->isBuilding() && next->hasListeners()
            && !next->container().isDisposing())
            next->ensureBuilt();
    }
}

} // namespace

ElementBase::ElementBase(Container &container, const ProviderBase &provider)
    : container_(container), provider_(provider)
{}

ElementBase::~ElementBase()
{
    // Timers hold only a weak pointer, so an element can go while a retry is still pending.
    cancelRetry();
}

void ElementBase::ensureBuilt()
{
    if (building_)
        throw std::logic_error(std::string(provider_.name()) + " depends on itself");
    if (disposed_)
        throw std::logic_error(std::string(provider_.name()) + " was disposed");
    if (dirty_)
        rebuild(pendingReason_);
}

void ElementBase::invalidate(BuildReason reason)
{
    if (disposed_ || building_)
        return;
    markDirty(reason);
    if (hasListeners())
        rebuild(pendingReason_);
}

void ElementBase::markDirty(BuildReason reason)
{
    cancelRetry();
    // Makes the result of a computation still running stale.
    ++resultGeneration_;
    // The first reason stands until the rebuild: a Refresh that follows a Dependency leaves
    // Dependency pending. An element that was never built keeps First.
    if (!dirty_) {
        dirty_ = true;
        pendingReason_ = built_ ? reason : BuildReason::First;
    }
}

void ElementBase::rebuild(BuildReason reason)
{
    auto self = shared_from_this();
    cancelRetry();
    // Only a retry continues the count; any other rebuild starts again from zero.
    if (reason != BuildReason::Retry)
        retryCount_ = 0;
    // Callbacks registered by the previous build run before the new one starts.
    runOnDispose();

    ++buildId_;
    ++resultGeneration_;
    ref_ = Ref(weak_from_this(), buildId_);
    keepAlive_ = false;
    inheritedErrors_.clear();
    // The old dependencies still list this element as a dependent, which counts as a listener and
    // keeps autoDispose ones alive during the build.
    auto oldDependencies = std::exchange(dependencies_, {});
    auto oldSubscriptions = std::exchange(buildSubscriptions_, {});
    dirty_ = false;

    prepare(reason);
    building_ = true;
    ++runningBuilds;
    // build must not throw, or the counter and building_ would stay set and later rebuilds would
    // be deferred for good.
    build(ref_, reason);
    --runningBuilds;
    building_ = false;
    commit(reason);

    // Released only now, so that a provider watched again by this build is
    // not disposed in between.
    releaseDependencies(oldDependencies);
    oldSubscriptions.clear();

    // Numbered after the build, so a dependency first built inside it gets the lower number: if A
    // watches B, B gets 1 and A gets 2, and A is disposed first.
    if (!built_) {
        built_ = true;
        order_ = container_.nextOrder();
    }
    scheduleDisposalCheck();
    rebuildDeferred();
}

void ElementBase::releaseDependencies(std::unordered_map<ElementBase *, unsigned> &old)
{
    for (auto &[dependency, kind] : old) {
        if (dependencies_.count(dependency) || dependency->disposed_)
            continue;
        dependency->dependents_.erase(this);
        dependency->maybeAutoDispose();
    }
    old.clear();
}

void ElementBase::notifyDependents(unsigned kinds)
{
    // Strong copies, because rebuilding a dependent changes dependents_ and may dispose elements.
    std::vector<std::shared_ptr<ElementBase>> affected;
    for (const auto &[dependent, kind] : dependents_) {
        // Kinds are bits: for a WatchValue change (1), a dependent with WatchAll (3) matches, but
        // one with only WatchFuture (2) does not.
        if ((kind & kinds) && !dependent->building_ && !dependent->disposed_)
            affected.push_back(dependent->shared_from_this());
    }
    // Mark all first, so that a rebuild reading another affected element
    // recomputes that one before using it.
    for (const auto &dependent : affected)
        dependent->markDirty(BuildReason::Dependency);
    for (const auto &dependent : affected) {
        if (runningBuilds > 0) {
            deferredRebuilds.push_back(dependent);
            continue;
        }
        // An earlier rebuild in this loop may have read this dependent and so already cleaned it.
        if (dependent->dirty_ && !dependent->disposed_ && !dependent->building_ && dependent->hasListeners()
            && !container_.isDisposing())
            dependent->rebuild(dependent->pendingReason_);
    }
}

void ElementBase::dispose()
{
    if (disposed_)
        return;
    auto self = shared_from_this();
    // Set before the callbacks run, so a nested call to dispose returns at once.
    disposed_ = true;
    ++resultGeneration_;
    cancelRetry();
    runOnDispose();
    buildSubscriptions_.clear();
    // Dependents drop their pointer to this element, which may soon be freed.
    for (auto &[dependent, kind] : dependents_)
        dependent->dependencies_.erase(this);
    dependents_.clear();
    auto dependencies = std::exchange(dependencies_, {});
    for (auto &[dependency, kind] : dependencies) {
        dependency->dependents_.erase(this);
        // Losing its last listener can dispose the dependency too, so disposal spreads down the
        // chain.
        dependency->maybeAutoDispose();
    }
    onDisposed();
    container_.forget(*this);
}

void ElementBase::maybeAutoDispose()
{
    if (disposed_ || building_ || !provider_.isAutoDispose() || keepAlive_ || hasListeners()
        || container_.isDisposing())
        return;
    dispose();
}

void ElementBase::scheduleDisposalCheck()
{
    if (disposalCheckScheduled_ || disposed_ || !provider_.isAutoDispose() || hasListeners())
        return;
    disposalCheckScheduled_ = true;
    // The weak pointer lets the element go before the timer fires, and the conditions are checked
    // again then, so a listener added meanwhile keeps it.
    QTimer::singleShot(0, [weak = weak_from_this()] {
        if (auto element = weak.lock()) {
            element->disposalCheckScheduled_ = false;
            element->maybeAutoDispose();
        }
    });
}

void ElementBase::addDependency(ElementBase &dependency, unsigned kind)
{
    if (&dependency == this)
        throw std::logic_error(std::string(provider_.name()) + " depends on itself");
    // Kinds add up within one build: WatchValue, then WatchFuture, gives 1 | 2 = 3. Both sides
    // store the same value.
    auto &mine = dependencies_[&dependency];
    mine |= kind;
    dependency.dependents_[this] = mine;
}

void ElementBase::addBuildSubscription(ProviderSubscription subscription)
{
    buildSubscriptions_.push_back(std::move(subscription));
}

void ElementBase::addOnDispose(std::function<void()> callback)
{
    onDispose_.push_back(std::move(callback));
}

void ElementBase::noteInheritedError(const std::exception_ptr &error)
{
    if (error && !isInheritedError(error))
        inheritedErrors_.push_back(error);
}

bool ElementBase::isInheritedError(const std::exception_ptr &error) const
{
    // Pointers are equal when they refer to the same exception object, not when two errors have
    // the same text.
    return std::find(inheritedErrors_.begin(), inheritedErrors_.end(), error) != inheritedErrors_.end();
}

void ElementBase::runOnDispose()
{
    // Taken out first, so each callback runs once even if one of them leads back here.
    const auto callbacks = std::exchange(onDispose_, {});
    for (const auto &callback : callbacks) {
        try {
            callback();
        } catch (const std::exception &e) {
            qWarning() << "onDispose of" << provider_.name() << "threw:" << e.what();
        } catch (...) {
            qWarning() << "onDispose of" << provider_.name() << "threw";
        }
    }
}

void ElementBase::scheduleRetry(Millis delay)
{
    cancelRetry();
    if (disposed_)
        return;
    // Remembered so that cancelRetry stops the timer on the clock that started it.
    retryClock_ = &Clock::instance();
    retryTimer_ = retryClock_->startTimer(delay, [weak = weak_from_this()] {
        auto element = weak.lock();
        if (!element || element->disposed_)
            return;
        element->retryTimer_ = 0;
        ++element->retryCount_;
        element->markDirty(BuildReason::Retry);
        // markDirty keeps an earlier reason if the element was already dirty, so it is replaced
        // here.
        element->pendingReason_ = BuildReason::Retry;
        element->rebuild(BuildReason::Retry);
    });
}

void ElementBase::cancelRetry()
{
    if (retryTimer_ != 0 && retryClock_)
        Clock::stopTimerOn(retryClock_, retryTimer_);
    retryTimer_ = 0;
}

} // namespace movra::platform::detail
