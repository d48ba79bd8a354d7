import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The sentence read-after sheet's view over sample states: before reading,
// while the reading is scored, scored 90 with the sub-scores (fluency
// missing: "-分"), and a low score.
Column {
    id: sheets

    readonly property bool settled: true
    readonly property var sentence: ({
        name: "Tom",
        text: "I eat a banana every day.",
        textCh: "我每天吃一根香蕉。",
        textList: ["I", "eat", "a", "banana", "every", "day."].map(w => ({ words: w, underLine: w === "banana" ? 1 : 0 })),
        textVoiceEn: "https://cdn.example/banana-sentence.mp3"
    })
    // caption, evaluating, score, completion, accuracy, fluency
    readonly property var looks: [["跟读前", false, -1, -1, -1, -1], ["识别中", true, -1, -1, -1, -1],
                                  ["90分，流利度缺失", false, 90, 95, 88, -1], ["低分", false, 45, 60, 40, 35]]

    spacing: 14

    GallerySection {
        title: "SentencePronunciationSheet: four looks"
        Repeater {
            model: sheets.looks
            delegate: Column {
                required property var modelData
                spacing: 4
                Text {
                    text: modelData[0]
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.colors.textSecondary
                }
                Rectangle {
                    width: sheets.width
                    height: shown.contentHeight
                    color: Theme.colors.borderLight
                    SentencePronunciationSheet {
                        id: shown
                        // What the sheet's controller publishes, held still.
                        controller: QtObject {
                            readonly property var sentence: sheets.sentence
                            // The text has 25 characters.
                            readonly property int sentenceFontSizeRpx: 45
                            readonly property var state: ({
                                recording: false, evaluating: modelData[1], showTranslation: true,
                                recordedPath: modelData[1] || modelData[2] >= 0 ? "/tmp/sentence.mp3" : "",
                                score: modelData[2], completion: modelData[3], accuracy: modelData[4],
                                fluency: modelData[5], playback: "none", rate: Math.max(modelData[2], 0) * 5 / 100
                            })
                            function toggleTranslate() {}
                            function playStandard() {}
                            function playMine() {}
                            function recorderPhaseChanged(phase) {}
                            function recordingFinished(path) {}
                            function recorderMessage(text) {}
                            function recorderInterrupted() {}
                        }
                    }
                }
            }
        }
    }
}
