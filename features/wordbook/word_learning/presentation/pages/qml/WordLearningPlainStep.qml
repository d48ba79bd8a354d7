import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// The least form of a step screen: its label, keyed by the session id, with
// the step's audio session. The step screens replace it one by one.
Item {
    id: step
    objectName: "wordLearningPlainStep" + stepIndex

    property int stepIndex: 0
    property string label
    property string sessionId
    // The step's AudioSession.
    property var session: null
    property var word: null

    Column {
        anchors.centerIn: parent
        spacing: Sizing.rpx(16)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: step.label
            textFormat: Text.PlainText
            font.pixelSize: Sizing.rpx(80)
            font.bold: true
            color: Theme.colors.brandOrange
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: step.word && step.word.wordName ? step.word.wordName : ""
            textFormat: Text.PlainText
            font.pixelSize: Sizing.rpx(40)
            color: Theme.colors.textPrimary
        }
    }
}
