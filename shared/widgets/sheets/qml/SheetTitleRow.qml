import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The title row of the selection sheets: an orange bar and the title.
Row {
    property string title

    spacing: Sizing.rpx(8)
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(6)
        height: Sizing.landscapeRpx(32) * 1.05
        color: Theme.colors.orangeStrong
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.title
        textFormat: Text.PlainText
        color: Theme.colors.textInk
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.landscapeRpx(32)
        font.weight: Font.DemiBold
    }
}
