import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The practice's card: the question of the current word by kind (2 its
// meanings; 3 the speaker; 4 the word on its frame, the phonetic and the
// speaker; other kinds nothing) over one option card per option. The
// content scrolls when it does not fit.
//   exerciseType: int
//   word: { present, name, letter, chinese } (VocabularyChoicePracticePageModel.word)
//   options: [{ text, mark }]
//   playingWord: bool (animates the speaker)
//   signal optionTapped(int index), playTapped()
Rectangle {
    id: card
    objectName: "choicePracticeCard"

    property int exerciseType: 2
    property var word: ({})
    property var options: []
    property bool playingWord: false

    signal optionTapped(int index)
    signal playTapped()

    readonly property bool hasWord: word !== undefined && word !== null && word.present === true
    readonly property real meaningSize: Sizing.isPhonePortrait ? Sizing.rpx(50) : Sizing.windowWidth * 50 / 1200
    readonly property real innerPadding: Sizing.rpx(30)

    radius: Sizing.rpx(30)
    color: Theme.colors.surface
    border.width: Sizing.rpx(6)
    border.color: Theme.colors.orangePale

    Flickable {
        id: scroller
        objectName: "choicePracticeScroller"
        anchors.fill: parent
        anchors.margins: card.border.width
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Item {
            id: content
            width: scroller.width
            height: Math.max(scroller.height, question.height + optionList.height + 3 * card.innerPadding)

            Item {
                id: question
                objectName: "choicePracticeQuestion"
                y: card.innerPadding
                width: parent.width
                // The room the options leave, so that all four fit when they can.
                height: Math.max(questionColumn.implicitHeight,
                                 scroller.height - optionList.height - 3 * card.innerPadding, 0)

                Column {
                    id: questionColumn
                    anchors.centerIn: parent
                    width: parent.width - 2 * card.innerPadding
                    spacing: Sizing.rpx(20)

                    // Kind 2: one centred line per meaning.
                    Repeater {
                        model: card.hasWord && card.exerciseType === 2 ? (card.word.chinese || []) : []
                        delegate: EnText {
                            required property var modelData
                            objectName: "choicePracticeMeaning"
                            width: questionColumn.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: modelData
                            color: Theme.colors.textTitle
                            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: card.meaningSize, weight: 500 })
                        }
                    }
                    // Kind 4: the word on its frame and the phonetic.
                    Item {
                        visible: card.hasWord && card.exerciseType === 4
                        width: questionColumn.width
                        height: visible ? studyWord.implicitHeight : 0
                        WordWithBg {
                            id: studyWord
                            objectName: "choicePracticeWord"
                            anchors.horizontalCenter: parent.horizontalCenter
                            word: card.hasWord ? (card.word.name || "") : ""
                            fontSize: Sizing.rpx(WordLearningStudyRules.studyWordFontRpx(word, Sizing.isPhonePortrait,
                                                                                         Theme.metrics.bigWords))
                        }
                    }
                    EnText {
                        objectName: "choicePracticePhonetic"
                        visible: card.hasWord && card.exerciseType === 4 && (card.word.letter || "").length > 0
                        width: questionColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        text: card.hasWord ? (card.word.letter || "") : ""
                        color: Theme.colors.textSecondary
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(32, 24, 24), weight: 500 })
                    }
                    // Kinds 3 and 4: the speaker.
                    Item {
                        visible: card.hasWord && (card.exerciseType === 3 || card.exerciseType === 4)
                        width: questionColumn.width
                        height: visible ? speaker.height : 0
                        SoundPlayIcon {
                            id: speaker
                            objectName: "choicePracticeSpeaker"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: card.exerciseType === 3 ? Sizing.dw(120, 80, 80) : Sizing.dw(56, 40, 40)
                            height: width * 30 / 35
                            isPlaying: card.playingWord
                            TapHandler {
                                onTapped: card.playTapped()
                            }
                        }
                    }
                }
            }

            Column {
                id: optionList
                objectName: "choicePracticeOptions"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: card.innerPadding
                x: card.innerPadding
                width: parent.width - 2 * card.innerPadding
                spacing: Sizing.rpx(24)

                Repeater {
                    model: card.options
                    delegate: ChoiceOptionCard {
                        required property int index
                        required property var modelData
                        objectName: "choicePracticeOption" + index
                        width: optionList.width
                        text: modelData.text
                        state: modelData.mark
                        maximumLines: 1
                        colorTextByState: true
                        lockAfterAnswer: false
                        textAlignment: Text.AlignLeft
                        fontSize: Sizing.dw(32, 22, 22)
                        padding: Sizing.dw(28, 20, 20)
                        radius: Sizing.rpx(20)
                        markSize: Sizing.dw(36, 26, 26)
                        borderWidth: 1
                        onTap: card.optionTapped(index)
                    }
                }
            }
        }
    }
}
