import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// Three pulsing dots: over each period of 1200 ms every dot brightens from
// half to full opacity and drops back, each 0.2 of a period behind the one
// before. `phase` is the pulse's place in its period (0 to 1).
Row {
    id: dots
    objectName: "loadingDots"

    property color color: Theme.colors.black
    property real phase: 0
    // Whether the pulse runs; it stops while the dots are hidden.
    property bool running: true

    // The opacity of dot `index` at `phase`.
    function dotOpacity(index, phase) {
        const shifted = phase - 0.2 * index
        return 0.5 + 0.5 * (shifted - Math.floor(shifted))
    }

    spacing: Sizing.rpx(20)

    Repeater {
        model: 3
        delegate: Rectangle {
            required property int index
            objectName: "loadingDot" + index
            width: Sizing.rpx(14)
            height: width
            radius: width / 2
            color: dots.color
            opacity: dots.dotOpacity(index, dots.phase)
        }
    }

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: dots.running && dots.visible
    }
}
