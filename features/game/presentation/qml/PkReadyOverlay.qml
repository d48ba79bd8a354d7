import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Game

// The ready countdown over a battle: the overlay colour with "ready", then
// "go"; it takes every touch. The page shows it while the battle waits and
// hands the two actions.
Rectangle {
    id: overlay
    objectName: "pkReadyOverlay"

    property var readySoundAction: null
    property var finishAction: null
    readonly property bool showGo: countdown.showGo

    color: Theme.colors.mask

    PkReadyCountdown {
        id: countdown
        shown: overlay.visible
        onReadySound: if (typeof overlay.readySoundAction === "function") overlay.readySoundAction()
        onFinished: if (typeof overlay.finishAction === "function") overlay.finishAction()
    }
    MouseArea {
        anchors.fill: parent
    }
    Image {
        objectName: countdown.showGo ? "pkReadyGo" : "pkReadyReady"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.8, Sizing.landscapeRpx(520))
        height: width * 0.6
        fillMode: Image.PreserveAspectFit
        source: countdown.showGo ? "qrc:/assets/image/game/candy/go.png" : "qrc:/assets/image/game/candy/ready.png"
        sourceSize: Qt.size(520, 312)
    }
}
