import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning
import Movra.Features.Wordbook.WordPronunciationAssessment

// The current word's score (hidden while recording), its phone bubbles or
// score card (hidden while recording or evaluating) and the record area
// between the standard and the own-recording buttons.
//   pageModel: the page model
Column {
    id: panel
    objectName: "readingTestPronunciationPanel"

    property WordPronunciationAssessmentPageModel pageModel: null
    readonly property bool live: pageModel !== null && pageModel !== undefined

    spacing: Sizing.rpx(24)

    WordLearningReadScoreArea {
        objectName: "readingTestScoreArea"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !(panel.live ? panel.pageModel.recording : false)
        evaluating: (panel.live ? panel.pageModel.evaluating : false)
        score: (panel.live ? panel.pageModel.score : -1)
        rate: (panel.live ? panel.pageModel.rate : 0)
    }
    WordLearningReadResultArea {
        objectName: "readingTestResultArea"
        width: panel.width - 2 * Sizing.rpx(30)
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !(panel.live ? panel.pageModel.recording : false) && !(panel.live ? panel.pageModel.evaluating : false)
        // A true array (the area tests Array.isArray), also of each word's phones.
        textScoreList: panel.live ? JSON.parse(JSON.stringify(panel.pageModel.textScoreList)) : []
        score: Math.max(0, (panel.live ? panel.pageModel.score : -1))
        phonetic: panel.live ? panel.pageModel.word.letter || "" : ""
        wordName: panel.live ? panel.pageModel.word.name || "" : ""
        compact: false
        onPhoneTapped: ipaId => { if (panel.pageModel) panel.pageModel.playPhone(ipaId) }
    }
    Item {
        width: 1
        height: Sizing.rpx(20)
    }
    WordLearningReadRecordArea {
        objectName: "readingTestRecordArea"
        width: panel.width
        playbackMark: (panel.live ? panel.pageModel.playbackMark : -1)
        evaluating: (panel.live ? panel.pageModel.evaluating : false)
        hasRecording: (panel.live ? panel.pageModel.hasRecording : false)
        filePrefix: "reading_test"
        telemetryContext: ({ module: "wordbook", page: "reading_test", target_type: "word", voice_intent: "assess" })
        recorderIconSize: Sizing.rpx(150)
        recorderLabelFontSize: Sizing.rpx(26)
        iconSize: Sizing.rpx(60)
        rings: [{ size: 75, opacity: 0.149 }, { size: 55, opacity: 0.502 }, { size: 35, opacity: 1.0 }]
        onPlayStandardTapped: if (panel.pageModel) panel.pageModel.playStandard()
        onPlayMineTapped: if (panel.pageModel) panel.pageModel.playRecording()
        onRecordingCompleted: path => { if (panel.pageModel) panel.pageModel.recordingCompleted(path) }
        onRecordingError: message => { if (panel.pageModel) panel.pageModel.recordingError(message) }
        onRecordingChanged: isRecording => { if (panel.pageModel) panel.pageModel.recordingChanged(isRecording) }
        onInterrupted: if (panel.pageModel) panel.pageModel.recordingFailed()
    }
}
