import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The result's header: the picture across the width (its landscape form in
// tablet landscape) and, centred on its lower edge, the tag
// "已完成" + count + "个单词听写".
// Properties: count.
Item {
    id: top
    objectName: "dictationCheckResultTop"

    property int count: 0

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real pictureHeight: landscape ? width * 440 / 2500 : width * 270 / 750
    readonly property real tagHeight: Sizing.dw(64, 34, 40)

    implicitHeight: pictureHeight + tagHeight / 2

    // Decoded off the UI thread: the rows come first.
    DictationResultPicture {
        boxWidth: top.width
        boxHeight: top.pictureHeight
        asset: top.landscape ? "assets/image/word-book/index/l-bk-top.png" : "assets/image/word-book/index/bk-top.png"
        fit: "fill"
        asynchronous: true
    }

    Item {
        objectName: "dictationCheckResultTag"
        anchors.horizontalCenter: parent.horizontalCenter
        y: top.pictureHeight - height / 2
        width: tagText.implicitWidth + Sizing.dw(80, 40, 48)
        height: top.tagHeight
        DictationResultPicture {
            boxWidth: parent.width
            boxHeight: parent.height
            asset: "assets/image/word-book/index/tag.png"
            fit: "fill"
            asynchronous: true
        }
        Text {
            id: tagText
            objectName: "dictationCheckResultCount"
            anchors.centerIn: parent
            text: "已完成" + top.count + "个单词听写"
            textFormat: Text.PlainText
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(28, 15, 17)
            font.weight: Font.Medium
        }
    }
}
