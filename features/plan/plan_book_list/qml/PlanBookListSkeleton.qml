import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the plan book list: six placeholder books
// laid out as the list lays its rows (one column, two in tablet landscape,
// with PlanBookGrid's insets and gaps). It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "planBookListSkeleton"

    readonly property color shimmerBase: Theme.gradients.skeletonShimmer.baseColor
    readonly property int columns: Sizing.isPadLandscape ? 2 : 1
    readonly property real inset: Sizing.dw(16, 12, 16)
    readonly property real gap: columns === 1 ? 0 : Sizing.dw(12, 10, 12)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Grid {
            x: skeleton.inset
            y: Sizing.dw(12, 10, 12)
            width: skeleton.width - 2 * skeleton.inset
            columns: skeleton.columns
            rowSpacing: skeleton.gap
            columnSpacing: skeleton.gap

            Repeater {
                model: 6
                PlanBookListItem {
                    width: (parent.width - (skeleton.columns - 1) * skeleton.gap) / skeleton.columns
                    height: implicitHeight
                    name: "计划词书名称"
                    desc: "教材版本"
                    wordsNum: 100
                    framed: false
                    coverPlaceholder: Component {
                        Rectangle { color: skeleton.shimmerBase; radius: 4 }
                    }
                }
            }
        }
    }
    MouseArea { anchors.fill: parent }
}
