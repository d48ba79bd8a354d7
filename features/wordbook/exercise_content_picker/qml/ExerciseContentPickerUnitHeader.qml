import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The units card's header row: the units picture and "单元词汇".
Row {
    spacing: Sizing.rpx(16)

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(48)
        height: width
        sourceSize: Qt.size(96, 96)
        source: "qrc:/assets/image/word-book/index/select-unit-3.png"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "单元词汇"
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(30)
        font.weight: Font.Medium
    }
}
