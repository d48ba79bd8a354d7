import QtQuick
import Movra.Features.Store

// The claim bubbles as one group that floats up 7 pixels and back every
// 1.5 s (still under reduced motion); a quarter of the top view's height.
Item {
    id: group
    objectName: "floatingClaimBubbles"

    property real topHeight: 0
    property var claimList: []
    signal claim(var task)

    readonly property alias floatOffset: drift.offset
    readonly property alias floating: drift.animating

    width: parent ? parent.width : 0
    height: topHeight * 0.25

    ClaimBubbleFloat {
        id: drift
        running: group.visible
    }

    ClaimBubblesLayout {
        objectName: "claimBubblesLayout"
        y: drift.offset
        width: parent.width
        height: parent.height
        claimList: group.claimList
        onClaim: function(task) { group.claim(task) }
    }
}
