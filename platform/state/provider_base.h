#pragma once

#include "platform/state/async_value.h"

#include <memory>

namespace movra::platform {

class Container;

namespace detail {
class ElementBase;
// Marks the constructor a family uses for its members.
struct FamilyMemberTag
{};
} // namespace detail

// Where a provider is declared, how it lives.
struct ProviderOptions
{
    // Dispose the provider's state when its last listener leaves (unless its
    // current build called ref.keepAlive()).
    bool autoDispose = false;
    // Shown in error messages.
    const char *name = nullptr;
};

// Replaces one provider, or every member of a family, inside one container.
// Made by the providers' and families' overrideWith / overrideWithValue.
class Override
{
public:
    Override(const void *target, std::shared_ptr<const void> builder)
        : target_(target), builder_(std::move(builder))
    {}

    const void *target() const { return target_; }
    const std::shared_ptr<const void> &builder() const { return builder_; }

private:
    const void *target_;
    std::shared_ptr<const void> builder_;
};

// What all families share: their identity (for overrides and invalidation).
class FamilyBase
{
public:
    FamilyBase(const FamilyBase &) = delete;
    FamilyBase &operator=(const FamilyBase &) = delete;
    virtual ~FamilyBase() = default;

    const ProviderOptions &options() const { return options_; }
    const void *key() const { return this; }

protected:
    explicit FamilyBase(ProviderOptions options) : options_(options) {}

private:
    ProviderOptions options_;
};

// A provider is declared once (a global or static object) and identified by
// its address. Its state lives in the elements that containers create for it.
class ProviderBase
{
public:
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;
    virtual ~ProviderBase() = default;

    bool isAutoDispose() const { return options_.autoDispose; }
    const char *name() const { return options_.name ? options_.name : "provider"; }
    // The family this provider is a member of, or nullptr.
    const FamilyBase *family() const { return family_; }
    const void *key() const { return this; }

protected:
    explicit ProviderBase(ProviderOptions options, const FamilyBase *family = nullptr)
        : options_(options), family_(family)
    {}

    // Creates this provider's element in `container`, replaced by
    // `override` when that is not null.
    virtual std::shared_ptr<detail::ElementBase> createElement(Container &container,
                                                               const Override *override) const = 0;

private:
    friend class Container;

    ProviderOptions options_;
    const FamilyBase *family_;
};

// A provider whose state has type S (what watch and listen see).
template<typename S>
class ProviderOf : public ProviderBase
{
public:
    using State = S;

protected:
    using ProviderBase::ProviderBase;
};

// A provider whose state is AsyncValue<T> (future and async notifier
// providers); its result can also be awaited with watchFuture/readFuture.
template<typename T>
class AsyncProviderOf : public ProviderOf<AsyncValue<T>>
{
public:
    using Value = T;

protected:
    using ProviderOf<AsyncValue<T>>::ProviderOf;
};

} // namespace movra::platform
