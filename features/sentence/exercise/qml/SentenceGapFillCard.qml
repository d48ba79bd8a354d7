import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.Exercise

// One gap-fill sentence on a translucent white card: the counter and the
// translation cover glyph, the progress line, the words with their blanks
// (an open blank keeps its word's width, drawn transparent and underlined,
// its punctuation visible), the translation, and the offered words as chips.
//   card: a card map of the page; cardIndex, count, cursorIndex, selectWordIndex: int
//   isCurrent, cnShow: bool   Signals: optionTapped(text, index), wordTapped(index), cnToggled()
Item {
    id: gapCard

    property var card: ({})
    property int cardIndex: 0
    property int count: 0
    property int cursorIndex: -1
    property int selectWordIndex: -1
    property bool isCurrent: false
    property bool cnShow: true

    signal optionTapped(string text, int index)
    signal wordTapped(int index)
    signal cnToggled()

    objectName: "gapCard" + cardIndex
    readonly property real sideInset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)
    readonly property real pad: Sizing.rpx(30)
    readonly property real englishSize: Sizing.landscapeRpx(46)
    readonly property var options: card.options || []

    Rectangle {
        id: panel
        objectName: "gapCardPanel"
        x: gapCard.sideInset
        y: 20
        width: gapCard.width - 2 * gapCard.sideInset
        height: gapCard.height - 20 - BottomControlMetrics.collapsedHeight - 20
        radius: Sizing.rpx(24)
        color: Qt.rgba(1, 1, 1, 0.85)

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: gapCard.pad
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: scroller.width
                spacing: Sizing.rpx(30)

                Item {
                    width: parent.width
                    height: Math.max(counter.height, glyph.height)
                    Row {
                        id: counter
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            id: number
                            objectName: "gapCounter"
                            text: String(gapCard.cardIndex + 1)
                            font.family: Theme.fontFamily
                            font.bold: true
                            font.pixelSize: Sizing.rpx(44)
                            color: Theme.colors.brandOrangeDeep
                        }
                        Text {
                            anchors.baseline: number.baseline
                            text: "/" + gapCard.count
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(30)
                            color: Theme.colors.textSecondary
                        }
                    }
                    StudyIcon {
                        id: glyph
                        objectName: "gapCnToggle"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(56)
                        height: width
                        glyph: gapCard.cnShow ? "coverNone" : "coverChinese"
                        TapHandler { onTapped: gapCard.cnToggled() }
                    }
                }

                Item {
                    objectName: "gapProgress"
                    width: parent.width
                    height: Sizing.rpx(28)
                    readonly property real ratio: gapCard.count > 0
                        ? Math.max(0, Math.min(1, (gapCard.cardIndex + 1) / gapCard.count)) : 0
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: Theme.colors.trackGrey
                        Rectangle {
                            width: parent.width * parent.parent.ratio
                            height: parent.height
                            radius: 1.5
                            color: Theme.colors.brandOrangeDeep
                        }
                    }
                    Image {
                        source: "qrc:/assets/image/sentence-reading/bottom-control/progress.png"
                        width: Sizing.rpx(28)
                        height: width
                        x: parent.width * parent.ratio - width / 2
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Flow {
                    id: words
                    objectName: "gapWords"
                    width: parent.width
                    spacing: Sizing.rpx(12)
                    Repeater {
                        model: gapCard.card.words || []
                        delegate: Row {
                            id: word
                            required property var modelData
                            required property int index
                            objectName: "gapWord" + gapCard.cardIndex + "_" + index
                            readonly property color wordColor: modelData.color !== "" ? modelData.color
                                                                                      : Theme.colors.textTitle
                            readonly property bool current: modelData.blank && index === gapCard.cursorIndex
                                                             && gapCard.isCurrent
                            Text {
                                text: word.modelData.lead
                                visible: text !== ""
                                font.pixelSize: gapCard.englishSize
                                lineHeight: 1.5
                                color: word.wordColor
                            }
                            Text {
                                id: coreText
                                objectName: "gapWordCore"
                                text: word.modelData.core
                                font.pixelSize: gapCard.englishSize
                                lineHeight: 1.5
                                color: word.modelData.blank ? "transparent" : word.wordColor
                                Rectangle {
                                    visible: word.modelData.blank
                                    objectName: "gapBlankLine"
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 2
                                    color: word.current ? Theme.colors.brandOrangeDeep : Theme.colors.textTitle
                                }
                            }
                            Text {
                                text: word.modelData.trail
                                visible: text !== ""
                                font.pixelSize: gapCard.englishSize
                                lineHeight: 1.5
                                color: word.wordColor
                            }
                            TapHandler {
                                enabled: word.modelData.tappable
                                onTapped: gapCard.wordTapped(word.index)
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "gapChinese"
                    width: Math.min(parent.width, chinese.implicitWidth)
                    height: chinese.implicitHeight
                    radius: 4
                    color: gapCard.cnShow ? "transparent" : Theme.colors.trackGrey
                    Text {
                        id: chinese
                        width: content.width
                        wrapMode: Text.Wrap
                        text: gapCard.card.chinese || ""
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.landscapeRpx(32)
                        color: gapCard.cnShow ? Theme.colors.textSecondary : "transparent"
                    }
                }

                Column {
                    objectName: "gapOptions"
                    visible: gapCard.options.length > 0
                    width: parent.width
                    spacing: Sizing.rpx(20)
                    Text {
                        text: "请选择下列单词进行填空"
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.landscapeRpx(30)
                        color: Theme.colors.textSecondary
                    }
                    Flow {
                        width: parent.width
                        spacing: Sizing.rpx(20)
                        Repeater {
                            model: gapCard.options
                            delegate: Rectangle {
                                id: chip
                                required property string modelData
                                required property int index
                                readonly property bool picked: index === gapCard.selectWordIndex && gapCard.isCurrent
                                objectName: "gapOption" + gapCard.cardIndex + "_" + index
                                width: chipText.implicitWidth + Sizing.rpx(48)
                                height: chipText.implicitHeight + Sizing.rpx(24)
                                radius: height / 2
                                color: picked ? "#FEF5EF" : Theme.colors.white
                                border.width: 1
                                border.color: picked ? Theme.colors.brandOrangeDeep : Theme.colors.borderLight
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: chip.modelData
                                    font.pixelSize: Sizing.landscapeRpx(34)
                                    color: chip.picked ? Theme.colors.brandOrangeDeep : Theme.colors.textTitle
                                }
                                TapHandler { onTapped: gapCard.optionTapped(chip.modelData, chip.index) }
                            }
                        }
                    }
                }
            }
        }
    }
}
