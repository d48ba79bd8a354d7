import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The question, the collect button and the options of the current word.
// Type 1: the word on its frame and its phonetic line; 3: a speaker; 2 (and
// any other): the meanings. Properties: view (the page model's), playing.
// Signals: optionTapped(index), playTapped(), collectTapped().
Column {
    id: content
    objectName: "selectionContent"

    property var view: ({})
    property bool playing: false

    signal optionTapped(int index)
    signal playTapped()
    signal collectTapped()

    readonly property int typeId: view.typeId !== undefined ? view.typeId : 1

    spacing: Sizing.rpx(30)
    topPadding: Sizing.rpx(40)

    Item {
        id: question
        objectName: "selectionQuestion"
        width: content.width
        height: Math.max(Sizing.rpx(260), questionColumn.implicitHeight)

        Column {
            id: questionColumn
            anchors.centerIn: parent
            width: parent.width
            spacing: Sizing.rpx(20)

            WordWithBg {
                objectName: "selectionWord"
                visible: content.typeId === 1
                anchors.horizontalCenter: parent.horizontalCenter
                word: content.view.wordName || ""
            }
            SpellSoundmark {
                objectName: "selectionSoundmark"
                visible: content.typeId === 1 && (content.view.letter || "").length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: content.view.letter || ""
                playing: content.playing
                fontSize: Sizing.landscapeRpx(30)
                iconWidth: Sizing.rpx(42)
                iconHeight: Sizing.rpx(32)
                onTapped: content.playTapped()
            }
            Item {
                objectName: "selectionSpeaker"
                visible: content.typeId === 3
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.rpx(200)
                height: Sizing.rpx(200)
                SoundPlayIcon {
                    anchors.fill: parent
                    isPlaying: content.playing
                }
                TapHandler { onTapped: content.playTapped() }
            }
            Repeater {
                model: content.typeId !== 1 && content.typeId !== 3 ? (content.view.chinese || []) : []
                Text {
                    required property string modelData
                    objectName: "selectionMeaning"
                    width: questionColumn.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: modelData
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.landscapeRpx(36)
                    font.weight: Font.Medium
                }
            }
        }
    }

    Item {
        width: content.width
        height: collect.height
        Column {
            id: collect
            objectName: "selectionCollect"
            anchors.right: parent.right
            spacing: Sizing.rpx(4)
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.rpx(72)
                height: width
                radius: width / 2
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.borderLight
                CollectStarIcon {
                    anchors.centerIn: parent
                    size: Sizing.rpx(40)
                    collected: content.view.collected === true
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "收藏"
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(22)
            }
            TapHandler { onTapped: content.collectTapped() }
        }
    }

    Repeater {
        model: content.view.options || []
        ChoiceOptionCard {
            required property var modelData
            required property int index
            objectName: "selectionOption" + index
            width: content.width
            cardHeight: Sizing.rpx(100)
            radius: Sizing.rpx(16)
            padding: Sizing.rpx(30)
            markSize: Sizing.rpx(36)
            fontSize: Sizing.landscapeRpx(30)
            textAlignment: Text.AlignHCenter
            maximumLines: 1
            neutralColor: Theme.colors.surface
            neutralBorder: true
            colorTextByState: false
            lockAfterAnswer: false
            text: modelData.text
            state: modelData.mark
            onTap: content.optionTapped(index)
        }
    }
}
