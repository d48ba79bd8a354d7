import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// One word of a word tab as a tappable row: the collect star (only with a
// collect action), the word in its letters' colours (else its name) with the
// study phonetic beside it, the translations below, and "去学习" at the end.
// `word` is a card row: {wordName, letters: [{text, color}], segments:
// [{text, color}], translations, collectStatus}. Sizes follow the big-words
// flag of `metrics`; the optional sizes keep their defaults unless given.
Item {
    id: card

    property var word: ({})
    property bool selected: false
    property bool playing: false
    property var metrics: Theme.metrics
    property real bottomMargin: Sizing.rpx(20)
    property real cornerRadius: Sizing.rpx(20)
    property real leadingGap: Sizing.rpx(30)
    property real studyButtonPadding: Sizing.rpx(24)
    property var cardTapAction: null
    property var phoneticTapAction: null
    property var studyAction: null
    property var collectAction: null

    readonly property var letters: word && word.letters ? word.letters : []
    readonly property var segments: word && word.segments ? word.segments : []
    readonly property var translations: word && word.translations ? word.translations : []
    readonly property real wordSize: metrics.v(Sizing.rpx(40), Sizing.rpx(48))
    readonly property real translationSize: metrics.v(Sizing.rpx(26), Sizing.rpx(32))

    implicitHeight: frame.height + bottomMargin

    function tapAt(x, y) {
        const onCollect = collect.visible && collect.contains(collect.mapFromItem(tapArea, x, y))
        const onPhonetic = phonetic.visible && phonetic.contains(phonetic.mapFromItem(tapArea, x, y))
        if (onCollect && card.collectAction)
            card.collectAction()
        else if (onPhonetic && card.phoneticTapAction)
            card.phoneticTapAction()
        else if (card.cardTapAction)
            card.cardTapAction()
    }

    Rectangle {
        id: frame
        objectName: "wordTabCardFrame"
        width: card.width
        height: Math.max(row.height, studyButton.height) + Sizing.rpx(48)
        radius: card.cornerRadius
        color: card.selected ? Theme.colors.orangeTintBackground : Theme.colors.surface
        border.width: Sizing.rpx(2)
        border.color: card.selected ? Theme.colors.brandOrange : Theme.colors.borderLight

        // The row's taps, beside the study button (which takes its own): on
        // the star the collect action, on the phonetic the phonetic action,
        // elsewhere the card's. The second click of a quick pair is a tap
        // too, so that quick taps on two cards each count.
        MouseArea {
            id: tapArea
            objectName: "wordTabCardArea"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: studyButton.left
            onClicked: function(mouse) { card.tapAt(mouse.x, mouse.y) }
            onDoubleClicked: function(mouse) { card.tapAt(mouse.x, mouse.y) }
        }

        Row {
            id: row
            x: card.leadingGap
            anchors.verticalCenter: parent.verticalCenter
            width: studyButton.x - x - Sizing.rpx(20)
            spacing: Sizing.rpx(20)

            AppImage {
                id: collect
                objectName: "wordTabCollect"
                visible: card.collectAction !== null
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.rpx(44)
                height: Sizing.rpx(44)
                asset: card.word && card.word.collectStatus === 1 ? "assets/image/word-book/collect-active.png"
                                                                 : "assets/image/word-book/collect-none.png"
                imageWidth: Sizing.rpx(44)
                imageHeight: Sizing.rpx(44)
                fit: "contain"
            }

            Column {
                width: row.width - (card.collectAction !== null ? Sizing.rpx(64) : 0)
                spacing: Sizing.rpx(10)

                Flow {
                    width: parent.width
                    spacing: Sizing.rpx(16)

                    Row {
                        objectName: "wordTabWord"
                        height: Math.max(implicitHeight, phonetic.height)
                        Repeater {
                            model: card.letters.length > 0 ? card.letters : [{ text: card.word ? card.word.wordName : "" }]
                            Text {
                                required property var modelData
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.text || ""
                                textFormat: Text.PlainText
                                color: modelData.color ? modelData.color : Theme.colors.textInk
                                font.family: Theme.fontFamily
                                font.pixelSize: card.wordSize
                                font.bold: true
                            }
                        }
                    }
                    WordLearningStudyPhonetic {
                        id: phonetic
                        objectName: "wordTabPhonetic"
                        visible: card.segments.length > 0
                        segments: card.segments
                        // The row's handler takes its taps.
                        tapEnabled: false
                        speaking: card.playing
                        baseFontSize: 26
                    }
                }

                Repeater {
                    model: card.translations
                    Text {
                        required property var modelData
                        objectName: "wordTabTranslation"
                        width: parent.width
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: card.translationSize
                    }
                }
            }
        }

        CapsuleButton {
            id: studyButton
            objectName: "wordTabStudy"
            anchors.right: parent.right
            anchors.rightMargin: card.leadingGap
            anchors.verticalCenter: parent.verticalCenter
            text: "去学习"
            variant: "gradient"
            horizontalInset: card.studyButtonPadding
            fontSize: card.metrics.v(Sizing.rpx(26), Sizing.rpx(30))
            onTap: if (card.studyAction) card.studyAction()
        }
    }
}
