/*
 * Runs a plain notifier's build in two steps. build() makes a fresh notifier through the factory,
 * attaches it to the ref and parks either the returned state or the exception; commit() then
 * consumes whichever was parked and hands it to the state element. The notifier object itself is
 * reached through notifier(), which has the element built first.
 */
#pragma once

#include "platform/state/notifier_provider_base.h"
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
            // Attached before build() runs, so ref() and retain() already work inside it. The
            // notifier holds itself only weakly, so notifier_ stays the owner.
            created->attach(ref, created);
            notifier_ = std::move(created);
            // A throw here leaves the new notifier stored, while a failing factory leaves the
            // previous one in place.
            next_.emplace(notifier_->build(notifier_->ref_));
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    void commit(BuildReason) override
    {
        if (error_) {
            // The exchange empties error_; otherwise the next successful build would also end in
            // this branch.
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
class NotifierProvider : public detail::NotifierProviderBase<N, ProviderOf<typename N::State>, detail::NotifierElement>
{
public:
    using detail::NotifierProviderBase<N, ProviderOf<typename N::State>, detail::NotifierElement>::NotifierProviderBase;
};

} // namespace movra::platform
