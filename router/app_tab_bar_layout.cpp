/*
 * Maps a window layout to the tab bar's fixed arrangement, for C++ by enum and for QML by number.
 * Both ways end in the same table.
 */
#include "router/app_tab_bar_layout.h"

namespace movra::router {

QVariantList AppTabBarLayout::positionList() const
{
    QVariantList list;
    for (double position : positions)
        list.append(position);
    return list;
}

AppTabBarLayout AppTabBarLayout::of(core::WindowLayoutMode mode)
{
    switch (mode) {
    case core::WindowLayoutMode::phone:
        return {false, {38.0, 112.0, 263.0, 337.0}};
    case core::WindowLayoutMode::tabletPortrait:
        return {true, {84.62, 244.96, 582.23, 750.44}};
    case core::WindowLayoutMode::tabletLandscape:
        // Landscape shares the final return, so control never runs off the end of the function.
        break;
    }
    return {true, {138.02, 395.81, 911.4, 1131.73}};
}

AppTabBarLayout AppTabBarLayout::current()
{
    return of(core::currentWindowLayout());
}

AppTabBarLayout TabBarLayouts::of(int windowLayoutMode) const
{
    // Numbers other than 1 and 2 mean phone: 0 does, and so would 3.
    const auto mode = windowLayoutMode == 2   ? core::WindowLayoutMode::tabletLandscape
                      : windowLayoutMode == 1 ? core::WindowLayoutMode::tabletPortrait
                                              : core::WindowLayoutMode::phone;
    return AppTabBarLayout::of(mode);
}

} // namespace movra::router

#include "moc_app_tab_bar_layout.cpp"
