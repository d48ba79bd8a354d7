import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The example sentence in a rounded, bordered card headed "例句". A tap on
// the body plays the sentence; with a textList each entry is a word of its
// own in its colour, and a tap on one asks for its meaning instead.
// Properties: sentence ({ words: [{ text, colorText }], text, chinese }),
// sounding. Signals: playSentence(), wordTapped(text).
Rectangle {
    id: card
    objectName: "walkmanSentenceCard"

    property var sentence: ({})
    property bool sounding: false

    signal playSentence()
    signal wordTapped(string text)

    readonly property var words: sentence && sentence.words ? Array.from(sentence.words) : []
    readonly property string chinese: sentence && sentence.chinese ? sentence.chinese : ""
    readonly property real bodySize: Theme.textStyles.dialogBody.size

    implicitHeight: column.implicitHeight + 2 * column.y
    radius: Sizing.rpx(24)
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.borderLight

    Column {
        id: column
        x: Sizing.rpx(30)
        y: Sizing.rpx(28)
        width: card.width - 2 * x
        spacing: Sizing.rpx(20)

        Item {
            width: parent.width
            height: title.implicitHeight
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.rpx(6)
                height: title.implicitHeight * 0.7
                radius: Sizing.rpx(25)
                color: Theme.colors.brandOrange
            }
            Text {
                id: title
                x: Sizing.rpx(14)
                text: "例句"
                textFormat: Text.PlainText
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: card.bodySize
                font.weight: Font.Bold
            }
        }

        Item {
            id: body
            objectName: "walkmanSentenceBody"
            width: parent.width
            height: Math.max(icon.height, texts.implicitHeight)

            MouseArea {
                anchors.fill: parent
                onClicked: card.playSentence()
            }
            SoundPlayIcon {
                id: icon
                objectName: "walkmanSentenceSound"
                width: Sizing.rpx(35)
                height: Sizing.rpx(30)
                y: Sizing.rpx(6)
                isPlaying: card.sounding
            }
            Column {
                id: texts
                x: icon.width + Sizing.rpx(16)
                width: body.width - x
                spacing: Sizing.rpx(10)

                Flow {
                    objectName: "walkmanSentenceWords"
                    visible: card.words.length > 0
                    width: parent.width
                    spacing: Sizing.rpx(8)
                    Repeater {
                        model: card.words
                        Text {
                            required property var modelData
                            readonly property var parsed: Theme.parseHexColor(modelData.colorText || null)
                            objectName: "walkmanSentenceWord_" + text
                            text: modelData.text || ""
                            textFormat: Text.PlainText
                            color: parsed ? parsed : Theme.colors.textTitle
                            font.family: Theme.fontFamily
                            font.pixelSize: card.bodySize
                            MouseArea {
                                anchors.fill: parent
                                onClicked: card.wordTapped(parent.text)
                            }
                        }
                    }
                }
                Text {
                    objectName: "walkmanSentenceText"
                    visible: card.words.length === 0
                    width: parent.width
                    text: card.sentence && card.sentence.text ? card.sentence.text : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: card.bodySize
                }
                Text {
                    objectName: "walkmanSentenceChinese"
                    visible: card.chinese.length > 0
                    width: parent.width
                    text: card.chinese
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: card.bodySize * 0.9
                }
            }
        }
    }
}
