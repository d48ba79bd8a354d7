import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.VantoImage

// The empty view: an illustration (the picture `image`, else an inbox
// icon), the message and, with an action, a button labelled actionText.
// Centred, or hung from the top with topOffset above it; scrolls when the
// space is too small.
Flickable {
    id: view
    objectName: "appEmptyState"

    property string message
    // A picture path ("assets/...") or address; empty shows the inbox icon.
    property string image
    property real imageWidth: 150
    property real imageHeight: 150
    property real spacing: 10
    property color textColor: Theme.textStyles.emptyStateText.color
    property real fontSize: Theme.textStyles.emptyStateText.size
    // A number hangs the content from the top with this inset.
    property var topOffset: undefined
    property string actionText
    // A function; none shows no button.
    property var action: null

    readonly property bool imageIsAddress: /^https?:/.test(image)

    contentWidth: width
    contentHeight: Math.max(height, column.y + column.height)
    boundsBehavior: Flickable.StopAtBounds
    interactive: column.y + column.height > height
    clip: true

    Column {
        id: column
        objectName: "emptyStateColumn"
        anchors.horizontalCenter: parent.horizontalCenter
        y: typeof view.topOffset === "number" ? view.topOffset : Math.max(0, (view.height - height) / 2)
        width: Math.min(view.width, Math.max(view.imageWidth, messageText.implicitWidth))
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.imageWidth
            height: view.imageHeight

            AppImage {
                objectName: "emptyStatePicture"
                visible: view.image.length > 0
                anchors.fill: parent
                imageWidth: view.imageWidth
                imageHeight: view.imageHeight
                fit: "contain"
                asset: view.imageIsAddress ? "" : view.image
                url: view.imageIsAddress ? view.image : ""
            }
            Shape {
                objectName: "emptyStateInbox"
                visible: view.image.length === 0
                anchors.centerIn: parent
                width: 48
                height: 48
                antialiasing: true
                // The outlined inbox: a tray with a dip in its front edge.
                ShapePath {
                    strokeColor: Theme.colors.textHint
                    strokeWidth: 3.5
                    fillColor: "transparent"
                    joinStyle: ShapePath.RoundJoin
                    startX: 8; startY: 8
                    PathLine { x: 40; y: 8 }
                    PathLine { x: 40; y: 40 }
                    PathLine { x: 8; y: 40 }
                    PathLine { x: 8; y: 8 }
                    PathMove { x: 8; y: 28 }
                    PathLine { x: 17; y: 28 }
                    PathLine { x: 19; y: 33 }
                    PathLine { x: 29; y: 33 }
                    PathLine { x: 31; y: 28 }
                    PathLine { x: 40; y: 28 }
                }
            }
        }
        Item { width: 1; height: view.spacing }
        Text {
            id: messageText
            objectName: "emptyStateMessage"
            width: Math.min(implicitWidth, view.width)
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.message
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: view.fontSize
            color: view.textColor
        }
        Item { width: 1; height: 16; visible: typeof view.action === "function" }
        Rectangle {
            objectName: "emptyStateAction"
            visible: typeof view.action === "function"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(88, actionLabel.implicitWidth + 32)
            height: 36
            radius: 4
            color: Theme.primary

            Text {
                id: actionLabel
                anchors.centerIn: parent
                text: view.actionText
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textStyles.bodyStrong.size
                font.weight: Theme.textStyles.bodyStrong.weight
                color: Theme.onPrimary
            }
            TapHandler { onTapped: view.action() }
        }
    }
}
