/*
 * Finds or creates the element that holds a provider's state, and tears the elements down in
 * order. A lookup tries the container's own elements, then its overrides, and moves to the parent
 * only when neither matches, so a provider lands in the nearest container that overrides it, or
 * else in the outermost one. Invalidation and existence checks use elements already made and
 * create none. The disposing flag, set early in the destructor, refuses further lookups and stops
 * elements from removing themselves from the map.
 */
#include "platform/state/container.h"

#include <QtGlobal>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace movra::platform {

Container::Container(ContainerOptions options)
    : overrides_(std::move(options.overrides)), retry_(std::move(options.retry)), parent_(options.parent)
{
    // The index points into overrides_, so that vector must not change after construction.
    for (const auto &entry : overrides_) {
        if (!overrideIndex_.emplace(entry.target(), &entry).second)
            throw std::logic_error("a provider is overridden twice in one container");
    }
    // Counted last: when a duplicate throws above, the destructor does not run, so the parent's
    // count must still be untouched.
    if (parent_)
        ++parent_->children_;
}

Container::~Container()
{
    Q_ASSERT_X(children_ == 0, "Container", "destroyed before its child containers");
    disposing_ = true;
    std::vector<std::shared_ptr<detail::ElementBase>> elements;
    elements.reserve(elements_.size());
    for (const auto &[key, element] : elements_)
        elements.push_back(element);
    // Reverse order of first builds: what depends on others goes first.
    std::sort(elements.begin(), elements.end(),
              [](const auto &a, const auto &b) { return a->order() > b->order(); });
    for (const auto &element : elements)
        element->dispose();
    elements_.clear();
    if (parent_)
        --parent_->children_;
}

detail::ElementBase &Container::elementFor(const ProviderBase &provider)
{
    if (disposing_)
        throw std::logic_error(std::string(provider.name()) + " used while its container is disposed");
    if (auto it = elements_.find(provider.key()); it != elements_.end())
        return *it->second;
    const Override *replacement = overrideFor(provider);
    if (!replacement && parent_)
        return parent_->elementFor(provider);
    auto element = provider.createElement(*this, replacement);
    auto &result = *element;
    elements_.emplace(provider.key(), std::move(element));
    return result;
}

detail::ElementBase *Container::find(const ProviderBase &provider) const
{
    if (auto it = elements_.find(provider.key()); it != elements_.end())
        return it->second.get();
    // A provider overridden here but not yet used gives null, not the parent's element, which was
    // made without this override.
    if (parent_ && !overrideFor(provider))
        return parent_->find(provider);
    return nullptr;
}

const Override *Container::overrideFor(const ProviderBase &provider) const
{
    // An override of the member itself wins over one for its whole family.
    if (auto it = overrideIndex_.find(provider.key()); it != overrideIndex_.end())
        return it->second;
    if (provider.family()) {
        if (auto it = overrideIndex_.find(provider.family()->key()); it != overrideIndex_.end())
            return it->second;
    }
    return nullptr;
}

void Container::forget(detail::ElementBase &element)
{
    if (disposing_)
        return;
    auto it = elements_.find(element.provider().key());
    if (it != elements_.end() && it->second.get() == &element)
        elements_.erase(it);
}

void Container::invalidate(const ProviderBase &provider)
{
    if (auto *element = find(provider))
        element->invalidate(detail::BuildReason::Refresh);
}

void Container::invalidate(const FamilyBase &family)
{
    // Copied first, because invalidating a listened member rebuilds it at once, and that can add
    // or remove entries in elements_.
    std::vector<std::shared_ptr<detail::ElementBase>> members;
    for (const auto &[key, element] : elements_) {
        if (element->provider().family() == &family)
            members.push_back(element);
    }
    for (const auto &member : members)
        member->invalidate(detail::BuildReason::Refresh);
    if (parent_ && !overrideIndex_.count(family.key()))
        parent_->invalidate(family);
}

bool Container::exists(const ProviderBase &provider) const
{
    // An element stays in the map while its disposal callbacks run, hence the second check.
    auto *element = find(provider);
    return element && !element->isDisposed();
}

} // namespace movra::platform
