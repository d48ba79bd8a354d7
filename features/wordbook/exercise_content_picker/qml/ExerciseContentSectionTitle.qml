import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A card's section title: a short orange bar, then the title in bold.
Row {
    id: title

    property string text

    spacing: Sizing.rpx(14)

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(8)
        height: Sizing.rpx(30)
        radius: width / 2
        color: Theme.colors.brandOrange
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: title.text
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(32)
        font.weight: Font.Bold
    }
}
