import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "词数：" with the total, then the red "*" and the note on the ranking.
Row {
    id: line
    objectName: "frequencyWordNumber"

    property int wordsTotal: 0
    readonly property real fontSize: Theme.bigWords ? Sizing.landscapeRpx(28) : Sizing.landscapeRpx(26)

    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: line.fontSize
        radius: 1.5
        color: Theme.primary
    }
    Text {
        objectName: "frequencyWordsTotal"
        anchors.verticalCenter: parent.verticalCenter
        text: "词数：" + line.wordsTotal
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: line.fontSize
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        Text {
            text: "*"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: line.fontSize * 0.85
            color: Theme.colors.wrongRed
        }
        Text {
            text: "按近4年出现考试频次进行排序"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: line.fontSize * 0.85
            color: Theme.colors.textHint
        }
    }
}
