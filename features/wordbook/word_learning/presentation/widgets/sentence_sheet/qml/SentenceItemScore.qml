import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// One sub-score of the read-after sheet: its label over its value and "分"
// in the value's band colour, or "-分" in grey without a value (-1).
Column {
    id: item

    property string label
    property int value: -1

    spacing: Sizing.rpx(12)

    Text {
        objectName: "subScoreLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        text: item.label
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(28)
    }
    Text {
        objectName: "subScoreValue"
        anchors.horizontalCenter: parent.horizontalCenter
        text: item.value < 0 ? "-分" : item.value + "分"
        textFormat: Text.PlainText
        color: item.value < 0 ? Theme.colors.textHint : WordLearningScore.wordLearningScoreColor(item.value)
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(36)
        font.weight: Font.DemiBold
    }
}
