#pragma once

#include "platform/state/provider_base.h"

#include <functional>
#include <memory>

namespace movra::platform::detail {

// A provider computed by a builder of type B (a std::function), replaceable
// by an override with another builder. Base is ProviderOf<S> or
// AsyncProviderOf<T>.
template<typename Base, typename B>
class BuiltProvider : public Base
{
public:
    using Builder = B;

    // A family member: `rebind` turns a family-wide override's builder into
    // this member's builder.
    using Rebind = std::function<std::shared_ptr<const B>(const std::shared_ptr<const void> &familyBuilder)>;

protected:
    BuiltProvider(B builder, ProviderOptions options)
        : Base(options), builder_(std::make_shared<const B>(std::move(builder)))
    {}

    BuiltProvider(FamilyMemberTag, std::shared_ptr<const B> builder, ProviderOptions options,
                  const FamilyBase *family, Rebind rebind)
        : Base(options, family), builder_(std::move(builder)), rebind_(std::move(rebind))
    {}

    // The builder this provider uses where `replacement` applies.
    std::shared_ptr<const B> builderFor(const Override *replacement) const
    {
        if (!replacement)
            return builder_;
        if (replacement->target() == this->key())
            return std::static_pointer_cast<const B>(replacement->builder());
        return rebind_(replacement->builder());
    }

    Override makeOverride(B builder) const
    {
        return Override(this->key(), std::make_shared<const B>(std::move(builder)));
    }

private:
    std::shared_ptr<const B> builder_;
    Rebind rebind_;
};

} // namespace movra::platform::detail
