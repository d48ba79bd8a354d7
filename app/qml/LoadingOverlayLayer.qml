import QtQuick
import Movra.Core.Theme

// The global loading overlay: its mask and, centred, a spinner and the
// status text in the theme's white.
Item {
    id: layer

    // A LoadingOverlay.
    property QtObject overlay: null

    visible: overlay !== null && overlay.visible

    Rectangle {
        anchors.fill: parent
        color: layer.overlay !== null ? layer.overlay.maskColor : "transparent"
        MouseArea {
            anchors.fill: parent
            enabled: layer.overlay !== null && layer.overlay.modal
            acceptedButtons: Qt.AllButtons
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 36
            Canvas {
                id: spinner
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = Theme.colors.white
                    ctx.lineWidth = 3
                    ctx.lineCap = "round"
                    ctx.beginPath()
                    ctx.arc(18, 18, 15, 0, 1.5 * Math.PI)
                    ctx.stroke()
                }
                RotationAnimator on rotation {
                    running: layer.visible
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: layer.overlay !== null ? layer.overlay.status : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.colors.white
        }
    }
}
