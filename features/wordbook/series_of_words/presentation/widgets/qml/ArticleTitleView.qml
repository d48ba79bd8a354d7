import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The article's title: the English line with an accent dot before it, then
// the Chinese line with the dot after it, both centred and bold.
Column {
    id: view

    property string titleEn
    property string titleCn

    spacing: Sizing.rpx(10)

    component Dot: Rectangle {
        width: Sizing.rpx(12)
        height: width
        radius: width / 2
        color: Theme.colors.brandOrange
        anchors.verticalCenter: parent.verticalCenter
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.rpx(10)
        Dot {}
        EnText {
            objectName: "seriesTitleEn"
            width: Math.min(implicitWidth, view.width - Sizing.rpx(40))
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: view.titleEn
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(38), weight: Font.Bold })
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.rpx(10)
        Text {
            objectName: "seriesTitleCn"
            width: Math.min(implicitWidth, view.width - Sizing.rpx(40))
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: view.titleCn
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(32)
            font.bold: true
        }
        Dot {}
    }
}
