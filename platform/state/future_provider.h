/*
 * Computes a provider's state with a coroutine. The provider picks the builder, its own or an
 * override's, and creates an element with it; each build of that element calls the builder and
 * hands the task to AsyncElement. Builder and ref are held in a shared block passed along with the
 * task, so they do not depend on the element or provider staying unchanged.
 */
#pragma once

#include "platform/state/async_element.h"
#include "platform/state/built_provider.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::platform {

namespace detail {

template<typename T>
class FutureElement final : public AsyncElement<T>
{
public:
    using Builder = std::function<QCoro::Task<T>(Ref &)>;

    FutureElement(Container &container, const ProviderBase &provider, std::shared_ptr<const Builder> builder)
        : AsyncElement<T>(container, provider), builder_(std::move(builder))
    {}

protected:
    void build(Ref &ref, BuildReason) override
    {
        // The task may refer to the builder (a lambda's captures) and to
        // the ref it was given; both live as long as the task runs.
        auto keep = std::make_shared<Keep>(Keep{builder_, ref});
        try {
            // An exception thrown by the call itself, before there is a task, is caught here
            // because build must not throw.
            this->start((*keep->builder)(keep->ref), keep);
        } catch (...) {
            this->startFailed(std::current_exception());
        }
    }

private:
    struct Keep
    {
        std::shared_ptr<const Builder> builder;
        // A copy, since the element replaces its own ref at every rebuild while an older task may
        // still be using this one.
        Ref ref;
    };

    std::shared_ptr<const Builder> builder_;
};

} // namespace detail

// An asynchronous value: the builder is a coroutine (QCoro::Task<T>), the
// state is AsyncValue<T>.
template<typename T>
class FutureProvider : public detail::BuiltProvider<AsyncProviderOf<T>, std::function<QCoro::Task<T>(Ref &)>>
{
    using Base = detail::BuiltProvider<AsyncProviderOf<T>, std::function<QCoro::Task<T>(Ref &)>>;

public:
    using Builder = typename Base::Builder;
    template<typename Arg>
    using FamilyBuilder = std::function<QCoro::Task<T>(Ref &, const Arg &)>;

    explicit FutureProvider(Builder builder, ProviderOptions options = {}) : Base(std::move(builder), options) {}
    FutureProvider(detail::FamilyMemberTag tag, std::shared_ptr<const Builder> builder, ProviderOptions options,
                   const FamilyBase *family, typename Base::Rebind rebind)
        : Base(tag, std::move(builder), options, family, std::move(rebind))
    {}

    Override overrideWith(Builder builder) const { return this->makeOverride(std::move(builder)); }
    // Data at once.
    Override overrideWithValue(T value) const
    {
        // The coroutine reads `value` from the lambda object, not from its own frame, so it relies
        // on the builder being kept while it runs.
        return overrideWith([value](Ref &) -> QCoro::Task<T> { co_return value; });
    }

    template<typename Arg>
    static Builder bind(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg)
    {
        // Members share one family builder. The coroutine gets a reference to the `arg` stored in
        // this lambda, which therefore has to outlive the task.
        return [builder, arg](Ref &ref) { return (*builder)(ref, arg); };
    }

protected:
    std::shared_ptr<detail::ElementBase> createElement(Container &container,
                                                       const Override *replacement) const override
    {
        // Must be an AsyncElement<T>, because the container casts to that type without checking.
        return std::make_shared<detail::FutureElement<T>>(container, *this, this->builderFor(replacement));
    }
};

} // namespace movra::platform
