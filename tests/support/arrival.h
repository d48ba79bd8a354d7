#pragma once

// Page stacks and dialog frames drop every press until their page or
// dialog has arrived (its slide or entry has ended and the window has shown
// it); they say so in their "arrived" property. Tests tap only what has
// arrived.

#include "tests/support/test_support.h"

#include <QQuickItem>
#include <QVariant>

#include <algorithm>

namespace movra::test {

// Whether `item` is a page stack or dialog frame still on its way.
inline bool onItsWay(const QQuickItem *item)
{
    const QVariant arrived = item->property("arrived");
    return arrived.isValid() && !arrived.toBool();
}

// Whether a press on `item` is dropped: it or an item above it is on its way.
inline bool notArrived(const QQuickItem *item)
{
    for (const QQuickItem *above = item; above; above = above->parentItem())
        if (onItsWay(above))
            return true;
    return false;
}

// Whether some visible item under `item` is on its way.
inline bool anyOnItsWay(const QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    if (onItsWay(item))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem *child) { return anyOnItsWay(child); });
}

// Waits until nothing visible under `root` is on its way, at most `timeoutMs`.
inline bool waitUntilArrived(const QQuickItem *root, int timeoutMs = 10'000)
{
    return runUntil([root] { return !anyOnItsWay(root); }, timeoutMs);
}

} // namespace movra::test
