import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The ribbon "已完成" + N + "个单词复习!".
Item {
    id: title

    property int count: 0

    implicitWidth: Sizing.dw(600, 320, 420)
    implicitHeight: implicitWidth * 120 / 600
    width: implicitWidth
    height: implicitHeight

    ReviewResultPicture {
        anchors.fill: parent
        asset: "assets/image/word-book/review/text-bg.png"
    }
    Text {
        objectName: "reviewResultTitleText"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -parent.height * 0.06
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: "已完成" + title.count + "个单词复习!"
        textFormat: Text.PlainText
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(34, 18, 22)
        font.weight: Font.Bold
    }
}
