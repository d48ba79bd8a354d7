/*
 * Keeps a selected tab index within its list: construction, taps and silent syncs pass through one
 * clamp, and only select() can reach the listener.
 */
#include "shared/utils/tab_index_controller.h"

#include <algorithm>

namespace movra::shared {

int clampTabIndex(int length, int index)
{
    // With length 0 the upper bound below would be -1, which std::clamp does not permit.
    if (length <= 1)
        return 0;
    // Length 3 turns 7 into 2 and -1 into 0.
    return std::clamp(index, 0, length - 1);
}

TabIndexController::TabIndexController(int length, int initialIndex)
    : length_(std::max(length, 0)), index_(clampTabIndex(length, initialIndex))
{
}

void TabIndexController::select(int index)
{
    const int next = clampTabIndex(length_, index);
    if (next == index_)
        return;
    // Stored first, so a listener reading index() sees the new tab.
    index_ = next;
    if (listener_)
        listener_(index_);
}

std::unique_ptr<TabIndexController> replaceTabController(int length, std::unique_ptr<TabIndexController> old,
                                                         int initialIndex, TabIndexController::Listener onChanged)
{
    old.reset();
    auto controller = std::make_unique<TabIndexController>(length, initialIndex);
    controller->setListener(std::move(onChanged));
    return controller;
}

void syncTabIndex(TabIndexController &controller, int index)
{
    controller.index_ = clampTabIndex(controller.length_, index);
}

} // namespace movra::shared
