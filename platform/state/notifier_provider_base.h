#pragma once

#include "platform/state/built_provider.h"
#include "platform/state/container.h"

#include <concepts>
#include <functional>
#include <memory>

namespace movra::platform::detail {

// What the two notifier providers share: the notifier N is made by a
// builder (its default constructor unless one is given), kept by an
// Element<N>, and read through notifier(). StateBase is the provider kind
// of the state (ProviderOf<S> or AsyncProviderOf<T>).
template<typename N, typename StateBase, template<typename> class Element>
class NotifierProviderBase : public BuiltProvider<StateBase, std::function<std::unique_ptr<N>()>>
{
    using Base = BuiltProvider<StateBase, std::function<std::unique_ptr<N>()>>;

public:
    using Builder = typename Base::Builder;
    template<typename Arg>
    using FamilyBuilder = std::function<std::unique_ptr<N>(const Arg &)>;

    // Creates N with its default constructor.
    explicit NotifierProviderBase(ProviderOptions options = {})
        requires std::default_initializable<N>
        : Base([] { return std::make_unique<N>(); }, options)
    {}
    explicit NotifierProviderBase(Builder factory, ProviderOptions options = {}) : Base(std::move(factory), options) {}
    NotifierProviderBase(FamilyMemberTag tag, std::shared_ptr<const Builder> factory, ProviderOptions options,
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
    std::shared_ptr<ElementBase> createElement(Container &container, const Override *replacement) const override
    {
        return std::make_shared<Element<N>>(container, *this, this->builderFor(replacement));
    }

private:
    static N &access(ElementBase &element) { return static_cast<Element<N> &>(element).notifier(); }
};

} // namespace movra::platform::detail
