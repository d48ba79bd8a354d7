import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The read step's screen over the stand-in's banana in its four looks:
// before a recording, while the recording is scored, scored 90 with stars
// and one bubble per phone, and a low score in the fail colours.
Column {
    id: reads

    readonly property bool settled: true
    readonly property var banana: studySamples.banana
    readonly property string phonetic: banana.wordSymbolEn || ""

    // letters, symbol, score, colour of the letters
    function phones(rows) {
        return [{ phoneList: rows.map((r, i) => ({ ipaId: r[1], phone: r[0], phoneSymbol: r[1], phoneScore: r[2],
                                                  wordsColor: r[3] })) }]
    }
    // caption, evaluating, has a recording, score, stars, per-word list
    readonly property var looks: [
        ["录音前", false, false, -1, 0, []],
        ["识别中", true, true, -1, 0, []],
        ["90分，星与音素", false, true, 90, 4.5,
         phones([["b", "b", 95, "#27AE60"], ["a", "ə", 88, "#27AE60"], ["n", "n", 92, "#27AE60"],
                 ["a", "ɑː", 76, "#27AE60"], ["n", "n", 90, "#27AE60"], ["a", "ə", 85, "#27AE60"]])],
        ["低分", false, true, 35, 1.75,
         phones([["b", "b", 62, "#27AE60"], ["a", "ə", 30, "#E74C3C"], ["n", "n", 45, "#E74C3C"],
                 ["a", "ɑː", 20, "#E74C3C"], ["n", "n", 58, "#E74C3C"], ["a", "ə"]])]
    ]

    spacing: 14

    GallerySection {
        title: "WordLearningReadStepView: four looks"
        Repeater {
            model: reads.looks
            delegate: Column {
                required property var modelData
                spacing: 4
                Text {
                    text: modelData[0]
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.colors.textSecondary
                }
                // About the size the word card gives the step.
                Rectangle {
                    width: Math.min(reads.width, Sizing.isPadLandscape ? 620 : Sizing.isPad ? 760 : 390)
                    height: Sizing.isPadLandscape ? 460 : Sizing.isPad ? 860 : 520
                    color: Theme.colors.surface
                    border.color: Theme.colors.borderLight
                    clip: true
                    WordLearningReadStepView {
                        anchors.fill: parent
                        word: reads.banana
                        evaluating: modelData[1]
                        hasRecording: modelData[2]
                        score: modelData[3]
                        rate: modelData[4]
                        textScoreList: modelData[5]
                        phonetic: reads.phonetic
                        wordName: reads.banana.wordName
                    }
                }
            }
        }
    }
}
