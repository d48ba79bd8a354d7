import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A section's title: a short rounded bar in the accent colour and the text
// in bold, with space above and below.
Item {
    id: title
    property string text

    width: parent ? parent.width : 0
    height: Sizing.rpx(40) + row.height + Sizing.rpx(24)

    Row {
        id: row
        y: Sizing.rpx(40)
        spacing: Sizing.rpx(8)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(3, Sizing.rpx(6))
            height: 0.7 * Sizing.landscapeRpx(32)
            radius: width / 2
            color: Theme.primary
        }
        Text {
            text: title.text
            textFormat: Text.PlainText
            color: "#333333"
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(14, Sizing.landscapeRpx(32))
            font.weight: Font.Bold
        }
    }
}
