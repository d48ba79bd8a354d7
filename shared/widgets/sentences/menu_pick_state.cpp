#include "menu_pick_state.h"

#include <QPointer>

namespace movra::shared {

void MenuPickState::setMenuOpen(bool open)
{
    menuOpen_ = open;
    const std::optional<int> taken = std::exchange(pending_, std::nullopt);
    QPointer<MenuPickState> guard = this;
    emit menuStateChanged(open);
    // The listener may have taken the menu away.
    if (!open && guard && taken)
        emit changed(*taken);
}

} // namespace movra::shared

#include "moc_menu_pick_state.cpp"
