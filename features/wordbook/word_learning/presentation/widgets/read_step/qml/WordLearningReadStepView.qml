import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The read step's screen without its logic: the word panel (the word
// content in its read mode) and the evaluation panel (score, results and
// the record area), in one scrolling column in the phone and tablet-portrait
// layouts and in two halves scrolling apart in tablet landscape. The results
// hide while recording and show the score alone while evaluating.
//   word: the word's map   audioType: int (0 British, 1 American)
//   recording, evaluating, hasRecording: bool   playbackMark: int (-1, 2, 3)
//   score: int (-1: none)   rate: real   textScoreList: list of word maps
//   phonetic, wordName: string
// Signals: wordTapped(), symbolTapped(symbolFile), phoneTapped(ipaId),
// playStandardTapped(), playMineTapped(), recordingCompleted(path),
// recordingError(message), recordingToggled(isRecording), interrupted()
Item {
    id: view
    objectName: "wordLearningReadStepView"

    property var word: null
    property int audioType: 0
    property bool recording: false
    property bool evaluating: false
    property bool hasRecording: false
    property int playbackMark: -1
    property int score: -1
    property real rate: 0
    property var textScoreList: []
    property string phonetic
    property string wordName

    signal wordTapped()
    signal symbolTapped(string symbolFile)
    signal phoneTapped(string ipaId)
    signal playStandardTapped()
    signal playMineTapped()
    signal recordingCompleted(string path)
    signal recordingError(string message)
    signal recordingToggled(bool isRecording)
    signal interrupted()

    // "none" while recording, "score" while evaluating, else "all".
    readonly property string results: WordLearningReadRules.results(recording, evaluating)
    readonly property bool landscape: Sizing.isPadLandscape

    Component {
        id: readWordComponent
        WordLearningStudyContent {
            objectName: "readStudyContent"
            mode: "read"
            word: view.word
            audioType: view.audioType === 1 ? "us" : "en"
            playingWord: view.playbackMark === 2
            onWordTapped: view.wordTapped()
            onSymbolTapped: function(symbolFile) { view.symbolTapped(symbolFile) }
        }
    }

    Component {
        id: readEvaluationComponent
        Column {
            objectName: "readEvaluation"
            spacing: Sizing.landscapeRpx(30)
            topPadding: Sizing.landscapeRpx(20)
            bottomPadding: Sizing.landscapeRpx(40)

            WordLearningReadScoreArea {
                width: parent.width
                visible: view.results !== "none"
                height: visible ? implicitHeight : 0
                evaluating: view.evaluating
                score: view.score
                rate: view.rate
            }
            WordLearningReadResultArea {
                width: parent.width
                visible: view.results === "all" && implicitHeight > 0
                height: visible ? implicitHeight : 0
                textScoreList: view.textScoreList
                score: view.score
                phonetic: view.phonetic
                wordName: view.wordName
                compact: true
                onPhoneTapped: function(ipaId) { view.phoneTapped(ipaId) }
            }
            WordLearningReadRecordArea {
                width: parent.width
                playbackMark: view.playbackMark
                evaluating: view.evaluating
                hasRecording: view.hasRecording
                filePrefix: "word_pronunciation"
                telemetryContext: ({ module: "wordbook", page: "word_detail_read_step", target_type: "word",
                                     voice_intent: "assess" })
                // Breathing rings in the brand colour.
                rings: [{ size: view.landscape ? 65 : 75, opacity: 0.149 },
                        { size: view.landscape ? 50 : 55, opacity: 0.502 },
                        { size: 35, opacity: 1.0 }]
                onPlayStandardTapped: view.playStandardTapped()
                onPlayMineTapped: view.playMineTapped()
                onRecordingCompleted: function(path) { view.recordingCompleted(path) }
                onRecordingError: function(message) { view.recordingError(message) }
                onRecordingChanged: function(isRecording) { view.recordingToggled(isRecording) }
                onInterrupted: view.interrupted()
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: view.landscape ? landscapeLayout : portraitLayout
    }
    Component {
        id: portraitLayout
        WordLearningReadPortraitLayout {
            wordPanel: readWordComponent
            evaluationPanel: readEvaluationComponent
        }
    }
    Component {
        id: landscapeLayout
        WordLearningReadLandscapeLayout {
            wordPanel: readWordComponent
            evaluationPanel: readEvaluationComponent
        }
    }
}
