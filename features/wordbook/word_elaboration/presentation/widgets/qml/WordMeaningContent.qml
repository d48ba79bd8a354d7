import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoAudio

// The tap-a-word meaning card, shown by WordMeaningDialog over a dimmed
// page: the word with the collect star, the pronunciation chips, the
// meanings, the example sentence and "去学习". `content` is its
// WordMeaningContentState. Its sounds play in its own route-aware scope,
// only while the application is in the foreground.
AudioScopeHost {
    id: card
    objectName: "wordMeaningCard"

    property QtObject content: null
    readonly property var shown: content ? content.card : ({})
    readonly property real margin: Sizing.rpx(40)
    readonly property real padding: Sizing.landscapeRpx(36)
    readonly property real wordSize: Theme.bigWords ? Sizing.landscapeRpx(64) : Sizing.landscapeRpx(52)
    readonly property real textSize: Theme.bigWords ? Sizing.landscapeRpx(34) : Sizing.landscapeRpx(28)
    readonly property real parentWidth: parent ? parent.width : Sizing.windowWidth
    readonly property real parentHeight: parent ? parent.height : 0

    trackRoute: true
    active: true
    anchors.centerIn: parent
    width: Math.round(parentWidth * (Sizing.isPad ? 0.7 : 0.9))
    height: Math.min(body.implicitHeight + 2 * padding, Math.max(0, parentHeight - 2 * margin))

    ForegroundPlaybackHost {
        id: foreground
        objectName: "wordMeaningPlayback"

        Rectangle {
            radius: Sizing.rpx(24)
            color: Theme.colors.white

            Flickable {
                id: scroller
                objectName: "wordMeaningScroller"
                anchors.fill: parent
                anchors.margins: card.padding
                contentWidth: width
                contentHeight: body.implicitHeight
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: body
                    width: scroller.width
                    spacing: Sizing.landscapeRpx(24)

                    Item {
                        width: parent.width
                        height: Math.max(title.implicitHeight, star.height)

                        EnText {
                            id: title
                            objectName: "wordMeaningTitle"
                            anchors.left: parent.left
                            anchors.right: star.left
                            anchors.rightMargin: Sizing.rpx(16)
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.shown.title || ""
                            wrapMode: Text.Wrap
                            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: card.wordSize, weight: Font.DemiBold })
                            color: Theme.colors.textTitle
                        }
                        CollectStarIcon {
                            id: star
                            objectName: "wordMeaningStar"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            size: Math.max(24, Sizing.landscapeRpx(44))
                            collected: card.content ? card.content.collected : false

                            TapHandler {
                                enabled: card.content !== null && !card.content.saving
                                onTapped: card.content.toggleCollect()
                            }
                        }
                    }

                    Flow {
                        objectName: "wordMeaningPronunciation"
                        width: parent.width
                        spacing: Sizing.rpx(24)

                        WordMeaningChip {
                            objectName: "wordMeaningBritish"
                            visible: (card.shown.symbolEn || "").length > 0
                            label: "英"
                            symbol: card.shown.symbolEn || ""
                            fontSize: card.textSize
                            playing: card.content !== null && card.content.playing === "british"
                            onTapped: card.content.playBritish()
                        }
                        WordMeaningChip {
                            objectName: "wordMeaningAmerican"
                            visible: (card.shown.symbolUs || "").length > 0
                            label: "美"
                            symbol: card.shown.symbolUs || ""
                            fontSize: card.textSize
                            playing: card.content !== null && card.content.playing === "american"
                            onTapped: card.content.playAmerican()
                        }
                    }

                    Row {
                        objectName: "wordMeaningMeanings"
                        visible: meanings.count > 0
                        width: parent.width
                        spacing: Sizing.rpx(8)

                        Text {
                            id: meaningLabel
                            text: "释义："
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: card.textSize
                            color: Theme.colors.textSecondary
                        }
                        Column {
                            id: meaningColumn
                            width: parent.width - meaningLabel.width - parent.spacing
                            spacing: Sizing.rpx(8)

                            Repeater {
                                id: meanings
                                model: card.shown.meanings || []

                                Text {
                                    required property var modelData
                                    required property int index
                                    objectName: "wordMeaningLine" + index
                                    width: meaningColumn.width
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    font.family: Theme.fontFamily
                                    font.pixelSize: card.textSize
                                    color: Theme.colors.textPrimary
                                    text: modelData.meaning
                                    leftPadding: pos.width

                                    Text {
                                        id: pos
                                        y: parent.baselineOffset - baselineOffset
                                        text: modelData.pos.length > 0 ? modelData.pos + "  " : ""
                                        textFormat: Text.PlainText
                                        font.family: Theme.fontFamily
                                        font.pixelSize: card.textSize
                                        font.weight: Font.Medium
                                        color: Theme.colors.textPrimary
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "wordMeaningSentence"
                        visible: card.shown.hasSentence === true
                        width: parent.width
                        height: sentenceRow.implicitHeight + 2 * Sizing.rpx(20)
                        radius: Sizing.rpx(16)
                        color: Theme.colors.pageBackground

                        Row {
                            id: sentenceRow
                            x: Sizing.rpx(20)
                            y: Sizing.rpx(20)
                            width: parent.width - 2 * x
                            spacing: Sizing.rpx(16)

                            SoundPlayIcon {
                                objectName: "wordMeaningSentenceIcon"
                                width: card.textSize * 1.15
                                height: card.textSize
                                isPlaying: card.content !== null && card.content.playing === "sentence"
                            }
                            Column {
                                width: parent.width - card.textSize * 1.15 - parent.spacing
                                spacing: Sizing.rpx(8)

                                EnText {
                                    objectName: "wordMeaningSentenceText"
                                    visible: text.length > 0
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: card.shown.sentence || ""
                                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: card.textSize })
                                    color: Theme.colors.textPrimary
                                }
                                Text {
                                    objectName: "wordMeaningSentenceMeaning"
                                    visible: text.length > 0
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: card.shown.sentenceMeaning || ""
                                    font.family: Theme.fontFamily
                                    font.pixelSize: card.textSize * 0.9
                                    color: Theme.colors.textSecondary
                                }
                            }
                        }

                        TapHandler {
                            onTapped: card.content.playSentence()
                        }
                    }

                    Item {
                        width: parent.width
                        height: study.height

                        CapsuleButton {
                            id: study
                            objectName: "wordMeaningStudy"
                            anchors.right: parent.right
                            variant: "gradient"
                            text: "去学习"
                            fontSize: card.textSize
                            onTap: {
                                const id = card.shown.studyWordId || 0
                                if (typeof dialog !== "undefined")
                                    dialog.close(id)
                            }
                        }
                    }
                }
            }
        }

        Component.onCompleted: if (card.content) card.content.attach(foreground)
    }
}
