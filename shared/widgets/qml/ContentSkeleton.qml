import QtQuick
import Movra.Core.Theme

// Draws its child as skeleton placeholders while its data loads: every
// visible leaf of the child (texts, pictures, boxes) becomes a bone in the
// theme's skeleton base colour, and the highlight colour sweeps across the
// bones. The child is laid out but not drawn, and takes no input.
//
//   ContentSkeleton { WordListRow { word: "apple" } }
Item {
    id: skeleton
    objectName: "contentSkeleton"

    default property alias child: host.data
    readonly property var shimmer: Theme.gradients.skeletonShimmer
    // The bones: { x, y, width, height, radius } in the skeleton's coordinates.
    property var bones: []
    // Where the highlight's centre is, as a fraction of the width.
    property real sweep: shimmer.sweepFrom

    implicitWidth: host.childrenRect.width
    implicitHeight: host.childrenRect.height

    function rebuild() {
        const found = []
        const visit = function(item) {
            if (!item.visible || item.opacity === 0)
                return
            const kids = []
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.visible && c.width > 0 && c.height > 0)
                    kids.push(c)
            }
            const isText = item.font !== undefined && item.text !== undefined
            const isPicture = item.sourceSize !== undefined && item.source !== undefined
            if (kids.length > 0 && !isText && !isPicture) {
                kids.forEach(visit)
                return
            }
            if (item.width <= 0 || item.height <= 0)
                return
            const at = item.mapToItem(skeleton, 0, 0)
            const radius = isText ? Math.min(4, item.height / 2) : (item.radius !== undefined ? item.radius : 0)
            found.push({ x: at.x, y: at.y, width: item.width, height: item.height, radius: radius })
        }
        for (let i = 0; i < host.children.length; ++i)
            visit(host.children[i])
        // Unchanged bones are kept, so that their delegates stay.
        const key = JSON.stringify(found)
        if (key !== bonesKey) {
            bonesKey = key
            bones = found
        }
    }
    property string bonesKey: ""

    Item {
        id: host
        anchors.fill: parent
        opacity: 0
        enabled: false
        onChildrenRectChanged: Qt.callLater(skeleton.rebuild)
    }

    Repeater {
        model: skeleton.bones
        delegate: Rectangle {
            id: bone
            required property var modelData
            objectName: "skeletonBone"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: skeleton.shimmer.baseColor
            clip: true

            // The highlight band, placed in the skeleton's coordinates so that
            // one sweep crosses every bone at once.
            Rectangle {
                readonly property real band: Math.max(40, skeleton.width * 0.3)
                x: skeleton.sweep * skeleton.width - band / 2 - bone.x
                y: 0
                width: band
                height: bone.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: skeleton.shimmer.baseColor }
                    GradientStop { position: 0.5; color: skeleton.shimmer.highlightColor }
                    GradientStop { position: 1; color: skeleton.shimmer.baseColor }
                }
            }
        }
    }

    NumberAnimation on sweep {
        from: skeleton.shimmer.sweepFrom
        to: skeleton.shimmer.sweepTo
        duration: skeleton.shimmer.durationMs
        loops: Animation.Infinite
        running: skeleton.visible
    }

    // Positioners inside a child of fixed size lay out again without
    // changing the child's size (new design units, fonts): the bones are
    // looked for again with each step of the sweep.
    onSweepChanged: rebuild()
    onWidthChanged: Qt.callLater(rebuild)
    onHeightChanged: Qt.callLater(rebuild)
    Component.onCompleted: rebuild()
}
