#pragma once

#include "platform/state/provider_base.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace movra::platform {

namespace detail {
template<typename A>
concept OrderedKey = requires(const A &a, const A &b) {
    { a < b } -> std::convertible_to<bool>;
};
template<typename A>
concept HashedKey = std::equality_comparable<A> && requires(const A &a) {
    { std::hash<A>{}(a) } -> std::convertible_to<std::size_t>;
};
} // namespace detail

// Providers of kind P keyed by a parameter: family(arg) is the provider for
// that argument (the same object for equal arguments), with its own state.
// Arg is a value type with < or with == and std::hash.
template<typename P, typename Arg>
class Family final : public FamilyBase
{
    static_assert(detail::OrderedKey<Arg> || detail::HashedKey<Arg>,
                  "a family argument needs operator< or operator== with std::hash");

public:
    using ProviderType = P;
    using Builder = typename P::template FamilyBuilder<Arg>;

    explicit Family(Builder builder, ProviderOptions options = {})
        : FamilyBase(options), builder_(std::make_shared<const Builder>(std::move(builder)))
    {}
    // Notifier families whose notifier is constructed from the argument.
    explicit Family(ProviderOptions options = {})
        requires requires { P::template defaultFamilyBuilder<Arg>(); }
        : Family(P::template defaultFamilyBuilder<Arg>(), options)
    {}

    const P &operator()(const Arg &arg) const
    {
        if (auto it = members_.find(arg); it != members_.end())
            return *it->second;
        using MemberBuilder = typename P::Builder;
        auto rebind = [arg](const std::shared_ptr<const void> &familyBuilder) {
            return std::make_shared<const MemberBuilder>(
                P::template bind<Arg>(std::static_pointer_cast<const Builder>(familyBuilder), arg));
        };
        auto member = std::make_unique<P>(detail::FamilyMemberTag{},
                                          std::make_shared<const MemberBuilder>(P::template bind<Arg>(builder_, arg)),
                                          options(), this, std::move(rebind));
        const P &result = *member;
        members_.emplace(arg, std::move(member));
        return result;
    }

    // Replaces the builder of every member in one container.
    Override overrideWith(Builder builder) const
    {
        return Override(key(), std::make_shared<const Builder>(std::move(builder)));
    }

private:
    using Members = std::conditional_t<detail::OrderedKey<Arg>, std::map<Arg, std::unique_ptr<P>>,
                                       std::unordered_map<Arg, std::unique_ptr<P>>>;

    std::shared_ptr<const Builder> builder_;
    mutable Members members_;
};

} // namespace movra::platform
