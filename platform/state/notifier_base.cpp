/*
 * Resolves the element behind a notifier's ref, throwing once it is gone or disposed; a rebuild
 * alone does not make it throw.
 */
#include "platform/state/notifier_base.h"

#include "platform/state/element.h"

#include <stdexcept>

namespace movra::platform::detail {

ElementBase &NotifierBase::element() const
{
    auto element = ref_.element_.lock();
    if (!element || element->isDisposed())
        throw std::logic_error("notifier used after its provider was disposed");
    return *element;
}

} // namespace movra::platform::detail
