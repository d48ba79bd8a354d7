/*
 * Wraps the index logic for views, which learn of a move by signal and read from a flag whether to
 * animate it. Both ways of moving compare the index before and after and emit only on a real
 * change.
 */
#include "shared/widgets/tab_controller.h"

namespace movra::shared {

TabController::TabController(int length, int initialIndex, QObject *parent)
    : QObject(parent), tabs_(length, initialIndex)
{}

void TabController::select(int index)
{
    const int before = tabs_.index();
    // Set before the signal, because bindings read it together with the index.
    animated_ = true;
    tabs_.select(index);
    if (tabs_.index() != before)
        emit indexChanged();
}

TabController *replaceTabController(int length, TabController *old, QObject *owner, int initialIndex,
                                    TabIndexController::Listener onChanged)
{
    if (old)
        old->deleteLater();
    auto *controller = new TabController(length, initialIndex, owner);
    controller->setListener(std::move(onChanged));
    return controller;
}

void syncTabIndex(TabController &controller, int index)
{
    const int before = controller.tabs_.index();
    syncTabIndex(controller.tabs_, index);
    // An unmoved index also leaves the animation flag as it was.
    if (controller.tabs_.index() == before)
        return;
    controller.animated_ = false;
    emit controller.indexChanged();
}

} // namespace movra::shared

#include "moc_tab_controller.cpp"
