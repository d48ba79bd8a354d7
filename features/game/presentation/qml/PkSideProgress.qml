import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// A thin bordered bar filled to `progress` (clamped to 0…1) from the left;
// the opponent's is turned half round, so it fills from the right.
Rectangle {
    id: bar
    objectName: opponent ? "pkSideProgressOpponent" : "pkSideProgressSelf"

    property bool opponent: false
    property real progress: 0
    readonly property real fraction: isFinite(progress) ? Math.max(0, Math.min(1, progress)) : 0

    height: 10
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.25)
    border.color: "white"
    border.width: 1
    rotation: opponent ? 180 : 0

    DecoratedBox {
        objectName: "pkSideProgressFill"
        x: 1
        y: 1
        width: (bar.width - 2) * bar.fraction
        height: bar.height - 2
        visible: width > 0
        radius: height / 2
        gradient: Theme.gradients.orangeGradientA
    }
}
