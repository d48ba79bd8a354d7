import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The read-after tab of a scene book: one card per sentence, the selected
// one with its record panel; the recorder sits behind the list. A book
// without sentences fades in "暂无跟读内容".
Item {
    id: tab
    objectName: "sceneReadAfterTab"

    property var bookId: 0

    readonly property alias tabModel: readAfter

    SceneReadAfterTabModel {
        id: readAfter
        bookId: Number(tab.bookId) || 0
        recorder: recorder.controller
    }

    AppAudioRecorder {
        id: recorder
        objectName: "readAfterRecorder"
        width: 0
        height: 0
        recordingFilePrefix: "read_after"
        telemetryProperties: ({ module: "sentence", page: "read_after_tab",
                                target_type: "passageSegment", voice_intent: "assess" })
        onRecorderStateChanged: function(state) { readAfter.recorderPhaseReported(state.phase) }
        onRecordingAccepted: function(path) { readAfter.recordingAccepted(path) }
        onRecordingMessage: function(text) { readAfter.recorderMessage(text) }
        onRecordingInterruption: readAfter.recorderInterrupted()
    }

    AsyncContent {
        objectName: "readAfterContent"
        anchors.fill: parent
        value: readAfter.state
        retryAction: function() { readAfter.retry() }
        isEmpty: function(data) { return !data || data.count === 0 }
        emptyBuilder: Component {
            Item {
                objectName: "readAfterEmpty"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                opacity: 0
                Component.onCompleted: opacity = 1
                Behavior on opacity { NumberAnimation { duration: 300 } }
                Text {
                    anchors.centerIn: parent
                    text: "暂无跟读内容"
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(12, Sizing.rpx(30))
                }
            }
        }
        dataBuilder: Component {
            ListView {
                id: list
                objectName: "readAfterList"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                clip: true
                topMargin: Sizing.rpx(24)
                bottomMargin: Sizing.rpx(24) + WindowInsets.bottomSafeHeight
                spacing: Sizing.rpx(20)
                model: readAfter.cards.length
                delegate: ReadAfterSentenceCard {
                    required property int index
                    x: Sizing.rpx(30)
                    width: list.width - 2 * Sizing.rpx(30)
                    height: implicitHeight
                    card: readAfter.cards[index] || ({})
                    cardIndex: index
                    wordSize: readAfter.wordSize
                    selected: index === readAfter.selectedIndex
                    evaluating: readAfter.voice.evaluating
                    recording: readAfter.recording
                    preparing: readAfter.preparing
                    playback: readAfter.voice.playback
                    activeWordIndex: readAfter.activeWordIndex
                    cardTapAction: function() { readAfter.changeSelect(index) }
                    wordTapAction: function(word, position) { readAfter.showWord(word, index, position) }
                    standardAction: function() { readAfter.playStandard() }
                    mineAction: function() { readAfter.playMy() }
                    recordAction: function() { readAfter.toggleRecord() }
                }
            }
        }
    }
}
