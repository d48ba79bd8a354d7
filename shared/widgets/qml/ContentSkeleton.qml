import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// Draws its child as skeleton placeholders while its data loads: every
// visible leaf of the child (texts, pictures, boxes) becomes a bone in the
// theme's skeleton base colour, and the highlight colour sweeps across the
// bones. A DecoratedBox is one bone of its own outline and radius; one that
// says `skeletonPlain: true` is a background instead, drawn as a plain
// shape in its own colour under the bones. What lies in either still
// becomes bones. The child is laid out but not drawn, and takes no input.
//
//   ContentSkeleton { WordListRow { word: "apple" } }
Item {
    id: skeleton
    objectName: "contentSkeleton"

    default property alias child: host.data
    readonly property var shimmer: Theme.gradients.skeletonShimmer
    // The bones: { x, y, width, height, radius } in the skeleton's coordinates.
    property var bones: []
    // The plain backgrounds: { x, y, width, height, radius, color }.
    property var plates: []
    // Where the highlight's centre is, as a fraction of the width.
    property real sweep: shimmer.sweepFrom
    // Tests hold the highlight still.
    property bool sweeping: true

    implicitWidth: host.childrenRect.width
    implicitHeight: host.childrenRect.height

    function rebuild() {
        const found = []
        const plain = []
        // Every item whose change could move a bone.
        const seen = [host]
        const visit = function(item) {
            seen.push(item)
            if (!item.visible || item.opacity === 0)
                return
            // A decorated box: its own outline, not its painting's (which
            // reaches out to its shadows).
            const box = item.skeletonPlain !== undefined
            if (box && item.width > 0 && item.height > 0) {
                const corner = item.mapToItem(skeleton, 0, 0)
                const shape = { x: corner.x, y: corner.y, width: item.width, height: item.height,
                                radius: item.radius }
                if (item.skeletonPlain) {
                    shape.color = item.color
                    plain.push(shape)
                } else {
                    found.push(shape)
                }
            }
            if (box) {
                // What the box holds besides its painting lies on it.
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName !== "decoration")
                        visit(item.children[i])
                }
                return
            }
            const kids = []
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.visible && c.width > 0 && c.height > 0)
                    kids.push(c)
                else
                    seen.push(c)
            }
            const isText = item.font !== undefined && item.text !== undefined
            const isPicture = item.sourceSize !== undefined && item.source !== undefined
            if (kids.length > 0 && !isText && !isPicture) {
                kids.forEach(visit)
                return
            }
            if (item.width <= 0 || item.height <= 0)
                return
            if (isText) {
                // The written text, not the whole box: three words in
                // three wide cells are three bones, not one bar.
                const w = Math.min(item.width, item.contentWidth)
                const h = Math.min(item.height, item.contentHeight)
                if (w <= 0 || h <= 0)
                    return
                const dx = item.horizontalAlignment === Text.AlignHCenter ? (item.width - w) / 2
                         : item.horizontalAlignment === Text.AlignRight ? item.width - w : 0
                const dy = item.verticalAlignment === Text.AlignVCenter ? (item.height - h) / 2
                         : item.verticalAlignment === Text.AlignBottom ? item.height - h : 0
                const corner = item.mapToItem(skeleton, dx, dy)
                found.push({ x: corner.x, y: corner.y, width: w, height: h, radius: Math.min(4, h / 2) })
                return
            }
            const at = item.mapToItem(skeleton, 0, 0)
            const radius = item.radius !== undefined ? item.radius : 0
            found.push({ x: at.x, y: at.y, width: item.width, height: item.height, radius: radius })
        }
        for (let i = 0; i < host.children.length; ++i)
            visit(host.children[i])
        watch.watch(seen)
        // Only a change replaces the bones.
        const shapes = JSON.stringify([plain, found])
        if (shapes === lastShapes)
            return
        lastShapes = shapes
        plates = plain
        bones = found
    }
    property string lastShapes: ""
    function lookAgain() { watch.look() }

    // Looks again in the polish pass of the frame that shows a change of
    // what it saw, after the child's positioners and views placed their
    // items: the frame draws the bones of its own layout.
    SkeletonLayoutWatch {
        id: watch
        onLaidOut: skeleton.rebuild()
    }
    // A new window size gives new design units: the child lays out again.
    Connections {
        target: skeleton.Window.window
        function onWidthChanged() { skeleton.lookAgain() }
        function onHeightChanged() { skeleton.lookAgain() }
    }

    Item {
        id: host
        anchors.fill: parent
        opacity: 0
        enabled: false
        onChildrenRectChanged: skeleton.lookAgain()
    }

    Repeater {
        model: skeleton.plates
        delegate: Rectangle {
            required property var modelData
            objectName: "skeletonPlate"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: modelData.color
        }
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

            // The highlight band, placed in the skeleton's coordinates so that
            // one sweep crosses every bone at once, painted as the bone's own
            // fill so that it keeps the bone's round corners.
            readonly property real band: Math.max(40, skeleton.width * 0.3) / Math.max(1, width)
            readonly property real centre: (skeleton.sweep * skeleton.width - x) / Math.max(1, width)
            function shade(position) {
                const t = Math.max(0, 1 - Math.abs(position - centre) / (band / 2))
                const a = skeleton.shimmer.baseColor
                const b = skeleton.shimmer.highlightColor
                return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                               a.a + (b.a - a.a) * t)
            }
            readonly property var stops: [0, Math.min(1, Math.max(0, centre - band / 2)),
                                           Math.min(1, Math.max(0, centre)),
                                           Math.min(1, Math.max(0, centre + band / 2)), 1]
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: bone.stops[0]; color: bone.shade(bone.stops[0]) }
                GradientStop { position: bone.stops[1]; color: bone.shade(bone.stops[1]) }
                GradientStop { position: bone.stops[2]; color: bone.shade(bone.stops[2]) }
                GradientStop { position: bone.stops[3]; color: bone.shade(bone.stops[3]) }
                GradientStop { position: bone.stops[4]; color: bone.shade(bone.stops[4]) }
            }
        }
    }

    NumberAnimation on sweep {
        from: skeleton.shimmer.sweepFrom
        to: skeleton.shimmer.sweepTo
        duration: skeleton.shimmer.durationMs
        loops: Animation.Infinite
        running: skeleton.visible && skeleton.sweeping
    }

    onWidthChanged: lookAgain()
    onHeightChanged: lookAgain()
    onVisibleChanged: if (visible) lookAgain()
    Component.onCompleted: rebuild()
}
