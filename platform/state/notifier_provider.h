#pragma once

#include "platform/state/built_provider.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {

namespace detail {

template<typename N>
class NotifierElement final : public StateElement<typename N::State>
{
    using S = typename N::State;

public:
    using Factory = std::function<std::unique_ptr<N>()>;

    NotifierElement(Container &container, const ProviderBase &provider, std::shared_ptr<const Factory> factory)
        : StateElement<S>(container, provider), factory_(std::move(factory))
    {}

    N &notifier()
    {
        this->ensureBuilt();
        if (!notifier_) {
            if (const auto &error = this->buildError())
                std::rethrow_exception(error);
            throw std::logic_error(std::string(this->provider().name()) + " has no notifier");
        }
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
            notifier_ = std::move(created);
            next_.emplace(notifier_->build(notifier_->ref_));
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    void commit(BuildReason) override
    {
        if (error_) {
            this->setBuildError(std::exchange(error_, nullptr));
            return;
        }
        S value = std::move(*next_);
        next_.reset();
        this->setState(std::move(value));
    }

    void onDisposed() override
    {
        StateElement<S>::onDisposed();
        notifier_.reset();
    }

private:
    std::shared_ptr<const Factory> factory_;
    std::shared_ptr<N> notifier_;
    std::optional<S> next_;
    std::exception_ptr error_;
};

} // namespace detail

// The provider of a Notifier subclass N; its state is N::State. Read the
// notifier itself with read(provider.notifier()).
template<typename N>
class NotifierProvider
    : public detail::BuiltProvider<ProviderOf<typename N::State>, std::function<std::unique_ptr<N>()>>
{
    using Base = detail::BuiltProvider<ProviderOf<typename N::State>, std::function<std::unique_ptr<N>()>>;

public:
    using Builder = typename Base::Builder;
    template<typename Arg>
    using FamilyBuilder = std::function<std::unique_ptr<N>(const Arg &)>;

    // Creates N with its default constructor.
    explicit NotifierProvider(ProviderOptions options = {})
        requires std::default_initializable<N>
        : Base([] { return std::make_unique<N>(); }, options)
    {}
    explicit NotifierProvider(Builder factory, ProviderOptions options = {}) : Base(std::move(factory), options) {}
    NotifierProvider(detail::FamilyMemberTag tag, std::shared_ptr<const Builder> factory, ProviderOptions options,
                     const FamilyBase *family, typename Base::Rebind rebind)
        : Base(tag, std::move(factory), options, family, std::move(rebind))
    {}

    NotifierHandle<N> notifier() const { return {this, &access}; }

    // Another notifier (a subclass of N, for instance a fake).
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
        return std::make_shared<detail::NotifierElement<N>>(container, *this, this->builderFor(replacement));
    }

private:
    static N &access(detail::ElementBase &element)
    {
        return static_cast<detail::NotifierElement<N> &>(element).notifier();
    }
};

} // namespace movra::platform
