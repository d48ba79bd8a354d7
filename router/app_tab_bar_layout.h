#pragma once

#include "core/layout/window_layout.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace movra::router {

// How the tab bar lays out its items for a window layout.
struct AppTabBarLayout
{
    Q_GADGET
    Q_PROPERTY(bool horizontal MEMBER horizontal)
    Q_PROPERTY(QVariantList positions READ positionList)
    Q_PROPERTY(int slotCount READ slotCount)

public:
    // Icon beside the label instead of above it.
    bool horizontal = false;
    // Design positions of the four items; only their count is used.
    std::array<double, 4> positions{};

    // Four items and the centre gap.
    int slotCount() const { return static_cast<int>(positions.size()) + 1; }
    QVariantList positionList() const;

    static AppTabBarLayout of(core::WindowLayoutMode mode);
    // For the application-wide current layout.
    static AppTabBarLayout current();
};

// QML: TabBarLayouts.of(Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0).
class TabBarLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE movra::router::AppTabBarLayout of(int windowLayoutMode) const;
};

} // namespace movra::router
