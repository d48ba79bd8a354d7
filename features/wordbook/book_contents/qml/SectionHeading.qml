import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A list section's heading: a short vertical accent bar and the title.
Row {
    id: heading

    property string title: "单元列表"

    spacing: Sizing.dw(8, 6)
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(4, 3)
        height: Sizing.dw(16, 14)
        radius: width / 2
        color: Theme.colors.brandOrange
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: heading.title
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(17, 16)
        font.weight: Font.ExtraBold
    }
}
