import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence

// One sentence of the follow-reading pager in a white rounded card: the
// counter and the cover icon, the progress line, the English words over
// the Chinese line (either covered by the eye type), and at the bottom
// "评测中", the colour legend or the score sentenceCard.
//   card: a sentence card map of the page; cardIndex, count, eyeType, textSelectIndex: int
//   isCurrent, evaluating, big: bool   Signals: wordTapped(int index), eyeTapped()
Rectangle {
    id: sentenceCard

    property var card: ({})
    property int cardIndex: 0
    property int count: 0
    property int eyeType: 1
    property int textSelectIndex: -1
    property bool isCurrent: false
    property bool evaluating: false
    property bool big: false

    signal wordTapped(int index)
    signal eyeTapped()

    objectName: "followCard" + cardIndex
    radius: Sizing.rpx(24)
    color: "white"

    readonly property real pad: Sizing.rpx(30)
    readonly property real englishSize: big ? Sizing.rpx(72) : Sizing.landscapeRpx(54)
    readonly property real chineseSize: big ? Sizing.rpx(48) : Sizing.landscapeRpx(40)

    Item {
        id: header
        x: sentenceCard.pad
        y: sentenceCard.pad
        width: sentenceCard.width - 2 * sentenceCard.pad
        height: eye.height
        Row {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "followCounter"
                text: String(sentenceCard.cardIndex + 1)
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Sizing.rpx(44)
                color: Theme.colors.brandOrangeDeep
            }
            Text {
                anchors.baseline: parent.children[0].baseline
                text: "/" + sentenceCard.count
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.textSecondary
            }
        }
        Image {
            id: eye
            objectName: "followEye" + sentenceCard.cardIndex
            anchors.right: parent.right
            width: sentenceCard.big ? Sizing.rpx(150) : Sizing.rpx(110)
            height: width * 0.5
            fillMode: Image.PreserveAspectFit
            source: sentenceCard.eyeType === 2 ? "qrc:/assets/image/word-book/teks/eye-ch.png"
                  : sentenceCard.eyeType === 3 ? "qrc:/assets/image/word-book/teks/eye-en.png"
                  : "qrc:/assets/image/word-book/teks/eyes-show.png"
            TapHandler { onTapped: sentenceCard.eyeTapped() }
        }
    }
    Rectangle {
        id: line
        objectName: "followProgressLine"
        anchors.top: header.bottom
        anchors.topMargin: Sizing.rpx(16)
        x: sentenceCard.pad
        width: sentenceCard.width - 2 * sentenceCard.pad
        height: 4
        radius: 2
        color: Theme.colors.trackGrey
        Rectangle {
            width: parent.width * (sentenceCard.count > 0 ? (sentenceCard.cardIndex + 1) / sentenceCard.count : 0)
            height: parent.height
            radius: 2
            color: Theme.colors.brandOrangeDeep
        }
    }
    Flickable {
        id: text
        anchors.top: line.bottom
        anchors.topMargin: Sizing.rpx(30)
        anchors.bottom: bottom.top
        anchors.bottomMargin: Sizing.rpx(20)
        x: sentenceCard.pad
        width: sentenceCard.width - 2 * sentenceCard.pad
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: text.width
            spacing: sentenceCard.big ? Sizing.rpx(60) : Sizing.rpx(40)
            Rectangle {
                objectName: "followEnglish"
                width: parent.width
                height: words.implicitHeight
                color: sentenceCard.eyeType === 3 ? "#EAEBEB" : "transparent"
                radius: Sizing.rpx(8)
                Flow {
                    id: words
                    width: parent.width
                    spacing: Sizing.rpx(10)
                    Repeater {
                        model: sentenceCard.card.words || []
                        delegate: TapWord {
                            id: wordTap
                            required property var modelData
                            required property int index
                            objectName: "followWord" + sentenceCard.cardIndex + "_" + index
                            word: modelData.text
                            implicitWidth: wordText.implicitWidth
                            implicitHeight: wordText.implicitHeight
                            tapAction: function() { sentenceCard.wordTapped(wordTap.index) }
                            Rectangle {
                                objectName: "followWordMark"
                                anchors.fill: parent
                                visible: sentenceCard.isCurrent && wordTap.index === sentenceCard.textSelectIndex
                                color: "#E4E6E7"
                                radius: Sizing.rpx(6)
                            }
                            EnText {
                                id: wordText
                                text: wordTap.modelData.text
                                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sentenceCard.englishSize,
                                                    weight: Font.Medium, underline: wordTap.modelData.underline })
                                color: sentenceCard.eyeType === 3 ? "transparent" : wordTap.modelData.color
                            }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "followChinese"
                width: parent.width
                height: chinese.implicitHeight
                color: sentenceCard.eyeType === 2 ? "#EAEBEB" : "transparent"
                radius: Sizing.rpx(8)
                Text {
                    id: chinese
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: sentenceCard.card.chinese || ""
                    lineHeight: 1.5
                    font.family: Theme.fontFamily
                    font.pixelSize: sentenceCard.chineseSize
                    color: sentenceCard.eyeType === 2 ? "transparent" : Theme.colors.textSecondary
                }
            }
        }
    }
    Item {
        id: bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sentenceCard.pad
        x: sentenceCard.pad
        width: sentenceCard.width - 2 * sentenceCard.pad
        height: sentenceCard.evaluating && sentenceCard.isCurrent ? evaluatingBand.implicitHeight
              : sentenceCard.card.hasScore ? score.implicitHeight : legend.implicitHeight
        Row {
            id: evaluatingBand
            objectName: "followEvaluating"
            visible: sentenceCard.evaluating && sentenceCard.isCurrent
            anchors.centerIn: parent
            spacing: Sizing.rpx(8)
            Text {
                text: "评测中"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.brandOrange
            }
            LoadingDots { anchors.verticalCenter: parent.verticalCenter }
        }
        FollowColorParaphrase {
            id: legend
            visible: !evaluatingBand.visible && !sentenceCard.card.hasScore
            anchors.horizontalCenter: parent.horizontalCenter
        }
        FollowScoreResult {
            id: score
            visible: !evaluatingBand.visible && sentenceCard.card.hasScore === true
            width: parent.width
            card: sentenceCard.card
        }
    }
}
