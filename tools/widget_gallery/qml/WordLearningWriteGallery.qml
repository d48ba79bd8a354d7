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

    // Settled once every wanted keyboard has slid fully in.
    readonly property bool settled: {
        if (madeLooks < looks.length)
            return false
        for (let i = 0; i < madeLooks; ++i) {
            const look = shownLooks.itemAt(i)
            if (!look || !look.slid)
                return false
        }
        return true
    }
    property int madeLooks: 0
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
            id: shownLooks
            model: writes.looks
            onItemAdded: writes.madeLooks++
            delegate: Column {
                required property var modelData
                required property int index
                readonly property bool slid: !galleryWriteKeyboard || !shown.logic.panelWanted
                                             || shown.keyboardPanel.state.reveal >= 1
                spacing: 4
                Text {
                    text: modelData[0]
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.colors.textSecondary
                }
                // About the size the word card gives the step: the keys are
                // sized for the window.
                Rectangle {
                    width: Math.min(writes.width, Sizing.isPadLandscape ? 1200 : Sizing.isPad ? 760 : 390)
                    height: Sizing.isPadLandscape ? 560 : Sizing.isPad ? 900 : 680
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
                        keyboardLayer: boxKeys
                        Component.onCompleted: {
                            for (const key of modelData[1])
                                shown.logic.keyInput(key)
                            if (modelData[2])
                                shown.logic.confirm()
                        }
                    }
                    // The keys lie over the bottom of their box, as over the page.
                    Item {
                        id: boxKeys
                        anchors.fill: parent
                    }
                }
            }
        }
    }
}
