/*
 * Keeps a tab controller's length in step with a count, signalling the two changes separately.
 */
#include "elaboration_tab_sync.h"

namespace movra::features::wordbook::word_elaboration {

void ElaborationTabSync::setCount(int count)
{
    if (count == count_)
        return;
    count_ = count;
    emit countChanged();
    // Going from 3 to 0 and back to 3 keeps the same controller, since its length still matches.
    if (count > 0 && (!controller_ || controller_->length() != count)) {
        controller_ = shared::replaceTabController(count, controller_, this);
        emit controllerChanged();
    }
}

void ElaborationTabSync::syncIndex(int index)
{
    if (controller_)
        shared::syncTabIndex(*controller_, index);
}

} // namespace movra::features::wordbook::word_elaboration
