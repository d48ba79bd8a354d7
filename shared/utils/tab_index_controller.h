#pragma once

// The selected tab of a tab list whose length changes with loaded data, as
// plain index logic: a page keeps one controller, replaces it when the tab
// list changes, and syncs the index from its state without telling its own
// listener.

#include <functional>
#include <memory>

namespace movra::shared {

// 0 when there is at most one tab; else the index clamped to [0, length - 1].
int clampTabIndex(int length, int index);

class TabIndexController
{
public:
    using Listener = std::function<void(int index)>;

    TabIndexController(int length, int initialIndex = 0);

    int length() const { return length_; }
    int index() const { return index_; }

    // The listener told about changes the pupil makes (select()).
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // A tap on a tab: the clamped index; the listener hears of a change.
    void select(int index);

private:
    friend void syncTabIndex(TabIndexController &controller, int index);

    int length_;
    int index_;
    Listener listener_;
};

// A controller for a tab list of `length` tabs at the clamped initial index,
// with `onChanged` as its listener; the old controller goes away.
std::unique_ptr<TabIndexController> replaceTabController(int length, std::unique_ptr<TabIndexController> old,
                                                         int initialIndex = 0,
                                                         TabIndexController::Listener onChanged = {});

// Moves the controller to the clamped index without calling its listener.
void syncTabIndex(TabIndexController &controller, int index);

} // namespace movra::shared
