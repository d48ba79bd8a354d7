import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// An icon above its label; a tap on either calls `action` (none: no taps).
// Properties: label, icon, iconWidth, iconHeight, gap, action.
Item {
    id: button
    objectName: "unitStudyActionButton"

    property string label
    property string icon
    property real iconWidth: 24
    property real iconHeight: 24
    property real gap: 0
    property var action: null

    implicitWidth: Math.max(iconWidth, actionLabel.implicitWidth)
    implicitHeight: column.height

    Column {
        id: column
        anchors.centerIn: parent
        spacing: button.gap
        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.iconWidth
            height: button.iconHeight
            imageWidth: button.iconWidth
            imageHeight: button.iconHeight
            fit: "cover"
            asset: button.icon
        }
        Text {
            id: actionLabel
            objectName: "actionLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(22)
        }
    }
    TapHandler {
        enabled: typeof button.action === "function"
        onTapped: button.action()
    }
}
