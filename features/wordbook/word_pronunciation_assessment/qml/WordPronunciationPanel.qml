import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The current word's score (hidden while recording), its phone bubbles or
// score card (hidden while recording or evaluating) and the record area
// between the standard and the own-recording buttons.
//   pageModel: the page model
Column {
    id: panel
    objectName: "readingTestPronunciationPanel"

    property var pageModel

    spacing: Sizing.rpx(24)

    WordLearningReadScoreArea {
        objectName: "readingTestScoreArea"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !panel.pageModel.recording
        evaluating: panel.pageModel.evaluating
        score: panel.pageModel.score
        rate: panel.pageModel.rate
    }
    WordLearningReadResultArea {
        objectName: "readingTestResultArea"
        width: panel.width - 2 * Sizing.rpx(30)
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !panel.pageModel.recording && !panel.pageModel.evaluating
        textScoreList: panel.pageModel.textScoreList
        score: Math.max(0, panel.pageModel.score)
        phonetic: panel.pageModel.word.letter || ""
        wordName: panel.pageModel.word.name || ""
        compact: false
        onPhoneTapped: ipaId => panel.pageModel.playPhone(ipaId)
    }
    Item {
        width: 1
        height: Sizing.rpx(20)
    }
    WordLearningReadRecordArea {
        objectName: "readingTestRecordArea"
        width: panel.width
        playbackMark: panel.pageModel.playbackMark
        evaluating: panel.pageModel.evaluating
        hasRecording: panel.pageModel.hasRecording
        filePrefix: "reading_test"
        telemetryContext: ({ module: "wordbook", page: "reading_test", target_type: "word", voice_intent: "assess" })
        recorderIconSize: Sizing.rpx(150)
        recorderLabelFontSize: Sizing.rpx(26)
        iconSize: Sizing.rpx(60)
        rings: [{ size: 75, opacity: 0.149 }, { size: 55, opacity: 0.502 }, { size: 35, opacity: 1.0 }]
        onPlayStandardTapped: panel.pageModel.playStandard()
        onPlayMineTapped: panel.pageModel.playRecording()
        onRecordingCompleted: path => panel.pageModel.recordingCompleted(path)
        onRecordingError: message => panel.pageModel.recordingError(message)
        onRecordingChanged: isRecording => panel.pageModel.recordingChanged(isRecording)
        onInterrupted: panel.pageModel.recordingFailed()
    }
}
