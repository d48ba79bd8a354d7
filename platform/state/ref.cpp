/*
 * Ties each operation on a ref to one build of one element. Operations go through current(), which
 * locks the weak element pointer, compares build ids and throws on a mismatch, and then forward to
 * the element or its container. The queries mounted() and isCurrent() answer false instead of
 * throwing.
 */
#include "platform/state/ref.h"

#include "platform/state/container.h"

#include <stdexcept>
#include <string>

namespace movra::platform {

detail::ElementBase &Ref::current(const char *operation) const
{
    auto element = element_.lock();
    if (!element || element->isDisposed())
        throw std::logic_error(std::string("ref.") + operation + " after its provider was disposed");
    // A ref holding build id 3 is refused once the element reports 4, even though the element is
    // alive.
    if (element->buildId() != buildId_)
        throw std::logic_error(std::string("ref.") + operation + " after " + element->provider().name()
                               + " was rebuilt");
    // The container owns the element, so it outlives this call.
    return *element;
}

void Ref::onDispose(std::function<void()> callback) const
{
    current("onDispose").addOnDispose(std::move(callback));
}

void Ref::keepAlive() const
{
    current("keepAlive").setKeepAlive();
}

void Ref::invalidateSelf() const
{
    auto &element = current("invalidateSelf");
    if (element.isBuilding())
        throw std::logic_error(std::string(element.provider().name()) + " invalidated itself while building");
    element.invalidate(detail::BuildReason::Refresh);
}

void Ref::invalidate(const ProviderBase &provider) const
{
    current("invalidate").container().invalidate(provider);
}

void Ref::invalidate(const FamilyBase &family) const
{
    current("invalidate").container().invalidate(family);
}

bool Ref::mounted() const
{
    auto element = element_.lock();
    return element && !element->isDisposed();
}

bool Ref::isCurrent() const
{
    auto element = element_.lock();
    // Stricter than mounted(), which ignores the build id and so stays true across rebuilds.
    return element && !element->isDisposed() && element->buildId() == buildId_;
}

bool isActive(const Ref &ref, const RequestGate &gate, RequestGate::Token token)
{
    // Both halves are needed: the gate can move on within one build, and a rebuild does not change
    // the token held by an old caller.
    return ref.isCurrent() && gate.isCurrent(token);
}

} // namespace movra::platform
