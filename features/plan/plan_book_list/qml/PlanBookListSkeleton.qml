import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the plan book list: six placeholder books
// on the list's grid. It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "planBookListSkeleton"

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        PlanBookGrid {
            width: skeleton.width
            count: 6
            interactive: false
            framed: false
            book: function(index) {
                return { name: "计划词书名称", desc: "教材版本", cover: "", wordsNum: 100, learned: 0, mastered: 0,
                         isCurrent: false }
            }
            coverPlaceholder: Component {
                Rectangle { color: skeleton.shimmerBase; radius: 4 }
            }
        }
    }
    readonly property color shimmerBase: Theme.gradients.skeletonShimmer.baseColor
    MouseArea { anchors.fill: parent }
}
