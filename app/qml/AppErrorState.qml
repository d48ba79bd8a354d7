import QtQuick
import Movra.Core.Theme

// The error view: an error icon, the message and, with a retry action, the
// button "重试" ("重试中…" and disabled while the action runs).
Rectangle {
    id: view

    property string message
    property bool hasRetry: true
    // Whether the retry action runs.
    property bool running: false

    signal retry()

    color: Theme.colors.surface

    Column {
        anchors.centerIn: parent
        spacing: 16
        width: Math.min(parent.width - 48, 320)

        Canvas {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Theme.colors.iconGrey
                ctx.fillStyle = Theme.colors.iconGrey
                ctx.lineWidth = 3
                ctx.beginPath()
                ctx.arc(28, 28, 25, 0, 2 * Math.PI)
                ctx.stroke()
                ctx.fillRect(26, 14, 4, 19)
                ctx.beginPath()
                ctx.arc(28, 41, 2.6, 0, 2 * Math.PI)
                ctx.fill()
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.message
            font.family: Theme.fontFamily
            font.pixelSize: 15
            color: Theme.textStyles.emptyStateText.color
        }

        Rectangle {
            objectName: "retryButton"
            visible: view.hasRetry
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 40
            radius: 20
            color: view.running ? Theme.colors.disabledGrey : Theme.colors.brandOrange

            Text {
                anchors.centerIn: parent
                text: view.running ? "重试中…" : "重试"
                font.family: Theme.fontFamily
                font.pixelSize: 15
                color: Theme.colors.white
            }
            TapHandler {
                enabled: !view.running
                onTapped: view.retry()
            }
        }
    }
}
