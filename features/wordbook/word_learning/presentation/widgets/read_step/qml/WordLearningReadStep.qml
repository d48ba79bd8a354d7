import QtQuick
import Movra.Features.Wordbook.WordLearning

// The read step ("读"): the word, the recorder with its play buttons and the
// results of the last evaluation. It plays the standard pronunciation one
// frame after it becomes current; a recording is scored through the page's
// controller, answered with a feedback clip by its band and reported as
// scored(score).
//   word: the word's map   audioType: int (0 British, 1 American)
//   sessionId: string   audioSession: the step's AudioSession
//   pageModel: the WordLearningPageModel (its controller evaluates)
//   isCurrent: bool (the read step is the current one)
// Signal: scored(score)
Item {
    id: step
    objectName: "wordLearningReadStep"

    property var word: null
    property int audioType: 0
    property string sessionId
    property QtObject audioSession: null
    property QtObject pageModel: null
    property bool isCurrent: false

    signal scored(int score)

    readonly property alias logic: logic

    WordLearningReadStepModel {
        id: logic
        objectName: "readStepModel"
        word: step.word
        audioType: step.audioType
        audioSession: step.audioSession
        pageModel: step.pageModel
        isCurrent: step.isCurrent
        onScored: function(score) { step.scored(score) }
    }

    WordLearningReadStepView {
        anchors.fill: parent
        word: step.word
        audioType: step.audioType
        recording: logic.recording
        evaluating: logic.evaluating
        hasRecording: logic.hasRecording
        playbackMark: logic.playbackMark
        score: logic.score
        rate: logic.rate
        textScoreList: logic.textScoreList
        phonetic: logic.phonetic
        wordName: logic.wordName
        onWordTapped: logic.playStandard()
        onSymbolTapped: function(symbolFile) { logic.playPhone(symbolFile) }
        onPhoneTapped: function(ipaId) { logic.playPhone(ipaId) }
        onPlayStandardTapped: logic.playStandard()
        onPlayMineTapped: logic.playRecording()
        onRecordingCompleted: function(path) { logic.recordingCompleted(path) }
        onRecordingError: function(message) { logic.recorderMessage(message) }
        onRecordingToggled: function(isRecording) { logic.recordingChanged(isRecording) }
        onInterrupted: logic.recorderInterrupted()
    }
}
