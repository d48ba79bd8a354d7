import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoAudio
import Movra.Features.Wordbook.WordLearning

// The learn step as the page shows it, over the stand-in's sample words:
// banana in its syllable study on a silent player with its second piece
// lit, cake's phonics with its bracket and the
// linkage tile, and the sentence and scene pager on its two pages.
Column {
    id: learn

    // Settled once banana's study has shown its split (a piece lit, while
    // the clip sounds, when the runtime lets the silent player play) and
    // every scene cover on show has its picture (or has failed).
    readonly property bool settled: (bananaStep.model.playingSyllable >= 1 || bananaStep.model.stage === 1)
                                    && coversLoaded(learn, frameTick)
    // Counts frames, so that `settled` looks at the pictures again.
    property int frameTick: 0
    Connections {
        target: learn.Window.window
        function onAfterAnimating() { learn.frameTick++ }
    }
    function coversLoaded(item, tick) {
        if (!item.visible)
            return true
        if (item.objectName === "sceneCover" && item.image
            && item.image.status !== Image.Ready && item.image.status !== Image.Error)
            return false
        for (let i = 0; i < item.children.length; ++i) {
            if (!coversLoaded(item.children[i], tick))
                return false
        }
        return true
    }
    readonly property real stepHeight: Math.max(420, Sizing.windowHeight - 140)
    readonly property real stepWidth: Sizing.isPadLandscape ? learn.width : Math.min(learn.width, 760)

    spacing: 14

    // The second piece sounds again and again (as its tap plays it), so
    // that a screenshot catches it lit.
    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: bananaStep.model.playSyllable(1, galleryLearnClip)
    }

    // One step on the page's card.
    component StepFrame: Item {
        id: frame
        default property alias step: holder.data
        property string caption
        width: learn.stepWidth
        height: captionText.height + 6 + learn.stepHeight
        Text {
            id: captionText
            text: frame.caption
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.colors.textSecondary
        }
        WordLearningCardDecoration {
            visible: !Sizing.isPadLandscape
            y: holder.y
            width: parent.width
            height: holder.height
        }
        Item {
            id: holder
            y: captionText.height + 6
            width: parent.width
            height: learn.stepHeight
        }
    }

    GallerySection {
        title: "WordLearningLearnStep: banana, the syllable study mid-sequence"
        StepFrame {
            caption: "syllable study, the second piece sounding"
            AudioScopeHost {
                anchors.fill: parent
                runtime: galleryLearnAudio
                AudioSessionHost { id: bananaAudio }
                WordLearningLearnStep {
                    id: bananaStep
                    anchors.fill: parent
                    word: learnSamples.banana
                    sessionKey: "gallery:banana"
                    studyMode: 1
                    sentencesTypeShow: 2
                    audioSession: bananaAudio.session
                }
            }
        }
    }

    GallerySection {
        title: "WordLearningLearnStep: cake, phonics with brackets and the linkage tile"
        StepFrame {
            caption: "phonics, silent"
            WordLearningLearnStep {
                anchors.fill: parent
                word: learnSamples.cake
                sessionKey: "gallery:cake"
                studyMode: 2
                sentencesTypeShow: 2
            }
        }
    }

    GallerySection {
        title: "WordLearningLearnStep: the sentence and scene pager (sentences; scene)"
        Repeater {
            model: [true, false]
            StepFrame {
                required property bool modelData
                caption: modelData ? "orange, sentences" : "orange, scene"
                WordLearningLearnStep {
                    anchors.fill: parent
                    word: learnSamples.orange
                    sessionKey: "gallery:orange"
                    studyMode: 1
                    sentencesTypeShow: 4
                    isSentenceMode: modelData
                }
            }
        }
    }
}
