import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One checked word: the word over its first meaning, the verdict ("正确"
// or "错误" with its picture, in the verdict's colour) and the collect
// picture, with a thin bottom border. A row without a word id takes no taps.
// Properties: rowIndex, word, translate, correct, collected, tappable.
Item {
    id: item

    property int rowIndex: 0
    property string word
    property string translate
    property bool correct: false
    property bool collected: false
    property bool tappable: true

    signal collectTapped()

    readonly property real iconSize: Sizing.dw(36, 20, 22)
    readonly property real labelSize: Sizing.dw(26, 14, 16)
    readonly property real part: width / 100

    implicitHeight: Math.max(Sizing.dw(110, 60, 64), words.implicitHeight + Sizing.dw(32, 16, 18))

    Column {
        id: words
        width: item.part * 29 * 1.4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        EnText {
            width: parent.width
            text: item.word
            elide: Text.ElideRight
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(30, 16, 18), weight: Font.Medium })
        }
        Text {
            width: parent.width
            visible: item.translate.length > 0
            text: item.translate
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: item.labelSize
        }
    }

    Row {
        objectName: "dictationVerdict" + item.rowIndex
        x: words.width + (item.part * 29 * 1.4 - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        DictationResultPicture {
            anchors.verticalCenter: parent.verticalCenter
            asset: item.correct ? "assets/image/word-book/index/right.png" : "assets/image/word-book/index/wrong.png"
            boxWidth: item.iconSize
            boxHeight: item.iconSize
        }
        Text {
            objectName: "dictationVerdictText"
            anchors.verticalCenter: parent.verticalCenter
            text: item.correct ? "正确" : "错误"
            color: item.correct ? Theme.colors.rightGreen : Theme.colors.wrongRed
            font.family: Theme.fontFamily
            font.pixelSize: item.labelSize
            font.weight: Font.Medium
        }
    }

    DictationResultPicture {
        id: star
        objectName: "dictationResultCollect" + item.rowIndex
        property bool collected: item.collected
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        asset: item.collected ? "assets/image/word-book/collect-active.png" : "assets/image/word-book/collect-none.png"
        boxWidth: item.iconSize
        boxHeight: item.iconSize
    }
    MouseArea {
        anchors.centerIn: star
        width: star.width * 2.4
        height: Math.max(star.height * 2, item.height)
        enabled: item.tappable
        onClicked: item.collectTapped()
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.wordListLine
    }
}
