import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The filled button of the word-series pages: the label centred in a box of
// the given size and radius, in the background colour (the accent when none
// is given); a tap anywhere on it calls `tapAction` (nothing without one).
Rectangle {
    id: button
    objectName: "seriesPrimaryButton"

    property string label
    property var tapAction: null
    property real fontSize: Sizing.rpx(30)
    property int fontWeight: Font.Medium
    property color backgroundColor: Theme.primary

    implicitWidth: Sizing.rpx(692)
    implicitHeight: Sizing.rpx(78)
    radius: Sizing.rpx(100)
    color: backgroundColor

    Text {
        objectName: "seriesPrimaryButtonLabel"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.label
        textFormat: Text.PlainText
        color: Theme.onPrimary
        font.family: Theme.fontFamily
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
    }
    TapHandler {
        onTapped: if (typeof button.tapAction === "function") button.tapAction()
    }
}
