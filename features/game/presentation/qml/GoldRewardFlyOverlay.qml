import QtQuick
import Movra.Core.Sizing

// The coin that flies into the gold badge: from the centre of the page to
// the badge's alignment (0.96, -0.98), shrinking to nothing and turning
// once, over 1 s (ease-in-out) once `flying` turns true. Touches pass.
Item {
    id: fly
    objectName: "goldRewardFlyOverlay"

    property bool flying: false
    property real progress: 0

    readonly property real coinSize: Math.max(90, Math.min(160, Sizing.landscapeRpx(160)))
    readonly property real eased: progress < 0.5 ? 2 * progress * progress : 1 - Math.pow(-2 * progress + 2, 2) / 2

    enabled: false

    onFlyingChanged: {
        if (flying) {
            flight.restart()
        } else {
            flight.stop()
            progress = 0
        }
    }
    NumberAnimation {
        id: flight
        target: fly
        property: "progress"
        from: 0
        to: 1
        duration: 1000
    }

    AnimatedImage {
        objectName: "goldRewardCoin"
        width: fly.coinSize
        height: fly.coinSize
        // Alignment (ax, ay) puts the coin at ((ax + 1) / 2, (ay + 1) / 2) of the free room.
        x: (0.96 * fly.eased + 1) / 2 * (fly.width - width)
        y: (-0.98 * fly.eased + 1) / 2 * (fly.height - height)
        scale: 1 - fly.eased
        rotation: 360 * fly.eased
        source: "qrc:/assets/image/game/gold.gif"
        playing: fly.visible
    }
}
