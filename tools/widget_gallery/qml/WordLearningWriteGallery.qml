import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The write step in its four looks: empty, typed, judged wrong with the
// tip shown, judged right (the keys gone). With
// MOVRA_GALLERY_CUSTOM_KEYBOARD=1 the in-app letter keyboard shows the
// word's letters only.
Column {
    id: writes

    readonly property bool settled: true
    readonly property var word: ({ form: "undefined", wordName: "banana", wordsBasicId: 101,
                                   chinese: ["n. 香蕉", "n. 芭蕉属植物"],
                                   wordVoiceEn: "https://cdn.example/banana-en.mp3" })
    // typed text, confirmed, tip held
    readonly property var looks: [["空白", "", false, false], ["输入中", "bana", false, false],
                                  ["答错并提示", "banan", true, true], ["答对", "banana", true, false]]

    spacing: 14

    GallerySection {
        title: "WordLearningWriteStep: empty, typed, wrong with the tip, right"
        Repeater {
            model: writes.looks
            delegate: Column {
                required property var modelData
                required property int index
                spacing: 4
                Text {
                    text: modelData[0]
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.colors.textSecondary
                }
                Rectangle {
                    width: Math.min(writes.width, Sizing.isPad ? 380 : 390)
                    height: Sizing.isPadLandscape ? 600 : 680
                    color: Theme.colors.surface
                    border.color: Theme.colors.borderLight
                    clip: true
                    WordLearningWriteStep {
                        id: shown
                        objectName: "galleryWriteStep" + index
                        anchors.fill: parent
                        sessionId: "gallery-write-" + index
                        isCurrent: true
                        spelling: writes.word
                        previewTip: modelData[3]
                        Component.onCompleted: {
                            for (const key of modelData[1])
                                shown.logic.keyInput(key)
                            if (modelData[2])
                                shown.logic.confirm()
                        }
                    }
                }
            }
        }
    }
}
