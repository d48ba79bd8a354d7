/*
 * Keeps one tab controller in step with the label count and index its owner hands in, reusing,
 * replacing or dropping it on each rebuild.
 */
#include "features/wordbook/word_kit/presentation/widgets/bars/subsection_tabs_state.h"

#include "shared/widgets/tab_controller.h"

#include <algorithm>

namespace movra::features::wordbook {

int SubsectionTabsState::clampedIndex(int index, int count)
{
    // The inner max holds the upper bound at 0 for an empty list, as std::clamp needs low <= high;
    // index 5 of 3 gives 2.
    return std::clamp(index, 0, std::max(0, count - 1));
}

void SubsectionTabsState::rebuild(int count, int selectedIndex)
{
    count = std::max(0, count);
    const int index = clampedIndex(selectedIndex, count);
    if (controller_ && count == count_) {
        if (controller_->index() != index)
            controller_->select(index);
        return;
    }
    count_ = count;
    if (count == 0) {
        if (controller_)
            controller_->deleteLater();
        controller_ = nullptr;
    } else {
        controller_ = shared::replaceTabController(count, controller_, this, index);
        ++generation_;
    }
    emit controllerChanged();
}

} // namespace movra::features::wordbook

#include "moc_subsection_tabs_state.cpp"
