#pragma once

#include "platform/state/async_notifier.h"
#include "platform/state/built_provider.h"
#include "platform/state/container.h"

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
            notifier_ = created;
            // The task runs on the notifier object, which it keeps alive.
            this->start(created->build(), created);
        } catch (...) {
            this->startFailed(std::current_exception());
        }
    }

    void onDisposed() override
    {
        AsyncElement<T>::onDisposed();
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
class AsyncNotifierProvider
    : public detail::BuiltProvider<AsyncProviderOf<typename N::Value>, std::function<std::unique_ptr<N>()>>
{
    using Base = detail::BuiltProvider<AsyncProviderOf<typename N::Value>, std::function<std::unique_ptr<N>()>>;

public:
    using Builder = typename Base::Builder;
    template<typename Arg>
    using FamilyBuilder = std::function<std::unique_ptr<N>(const Arg &)>;

    explicit AsyncNotifierProvider(ProviderOptions options = {})
        requires std::default_initializable<N>
        : Base([] { return std::make_unique<N>(); }, options)
    {}
    explicit AsyncNotifierProvider(Builder factory, ProviderOptions options = {})
        : Base(std::move(factory), options)
    {}
    AsyncNotifierProvider(detail::FamilyMemberTag tag, std::shared_ptr<const Builder> factory,
                          ProviderOptions options, const FamilyBase *family, typename Base::Rebind rebind)
        : Base(tag, std::move(factory), options, family, std::move(rebind))
    {}

    NotifierHandle<N> notifier() const { return {this, &access}; }

    Override overrideWith(Builder factory) const { return this->makeOverride(std::move(factory)); }

    template<typename Arg>
    static Builder bind(std::shared_ptr<const FamilyBuilder<Arg>> factory, Arg arg)
    {
        return [factory, arg] { return (*factory)(arg); };
    }
    template<typename Arg>
        requires std::constructible_from<N, const Arg &>
    static FamilyBuilder<Arg> defaultFamilyBuilder()
    {
        return [](const Arg &arg) { return std::make_unique<N>(arg); };
    }

protected:
    std::shared_ptr<detail::ElementBase> createElement(Container &container,
                                                       const Override *replacement) const override
    {
        return std::make_shared<detail::AsyncNotifierElement<N>>(container, *this, this->builderFor(replacement));
    }

private:
    static N &access(detail::ElementBase &element)
    {
        return static_cast<detail::AsyncNotifierElement<N> &>(element).notifier();
    }
};

} // namespace movra::platform
