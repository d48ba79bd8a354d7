import QtQuick
import Movra.Core.Theme

// The wait of a whole area: the loading animation at size x size, and under
// it, when given, the message. Centred; scrolls when the area is too small.
Flickable {
    id: view
    objectName: "pageLoading"

    property real size: 220
    property string message
    property color messageColor: Theme.colors.textHint

    implicitWidth: column.width
    implicitHeight: column.height
    contentWidth: width
    contentHeight: Math.max(height, column.height)
    boundsBehavior: Flickable.StopAtBounds
    interactive: column.height > height
    clip: true

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (view.height - height) / 2)
        spacing: 12

        AnimatedImage {
            objectName: "pageLoadingPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.size
            height: view.size
            fillMode: Image.PreserveAspectCrop
            playing: view.visible
            source: "qrc:/assets/gif/page-plan-loading.gif"
        }
        Text {
            objectName: "pageLoadingMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.message.length > 0
            text: view.message
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.body.size
            color: view.messageColor
        }
    }
}
