#pragma once

// The growth center top view's rules: its height and where the claim
// bubbles sit. Plain functions, with a QML singleton over them.


#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <vector>

namespace movra::features::store {

// One bubble place: x as a fraction of the layout's width plus an offset
// in width-scaled units, y as a fraction of its height.
struct ClaimBubbleSlot
{
    double xFraction;
    double xOffset;
    double yFraction;
};

inline constexpr std::array<ClaimBubbleSlot, 5> kClaimBubbleSlots{{
    {0.3, -210, 0.5},
    {0.4, -126, 0.3},
    {0.5, -42, 0.15},
    {0.6, 42, 0.3},
    {0.7, 126, 0.4},
}};

// The slots (1-based) in the order bubbles take them: the first highest in
// the middle, then alternating left and right.
inline constexpr std::array<int, 5> kClaimBubbleFillOrder{3, 2, 4, 1, 5};

struct ClaimBubblePlacement
{
    int taskIndex = 0;
    // 1-based, as in kClaimBubbleSlots.
    int slot = 0;
    // The bubble's top-left corner in the layout.
    double x = 0;
    double y = 0;

    bool operator==(const ClaimBubblePlacement &) const = default;
};

// The first five of `taskCount` claimable tasks in a layout of `width` by
// `height`; `unit` is one width-scaled unit in pixels. The rest get none.
std::vector<ClaimBubblePlacement> placeClaimBubbles(int taskCount, double width, double height, double unit);

// The top view's height for a window `width` wide: 43/38 of it in the
// phone layout, else 90/139, rounded.
double growthCenterTopHeight(double width, bool phoneLayout);

// For QML: `import Movra.Features.Store` and GrowthCenterTop.bubbles(...).
class QmlGrowthCenterTop : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GrowthCenterTop)
    QML_SINGLETON

public:
    explicit QmlGrowthCenterTop(QObject *parent = nullptr);

    // [{taskIndex, slot, x, y}] as placeClaimBubbles.
    Q_INVOKABLE QVariantList bubbles(int taskCount, double width, double height, double unit) const;
    Q_INVOKABLE double height(double width, bool phoneLayout) const;
};

} // namespace movra::features::store
