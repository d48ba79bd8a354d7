import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One listed word in two equal halves: the coloured word with its coloured
// transcription on the left, the meanings on the always tinted right,
// parted by a divider rpx(2) wide; the selected card has the accent border
// and the selected background on both halves. One tap target.
// Properties: word ({ characters, symbols: [{ text, color }], translations }),
// selected. Signal: tapped().
Rectangle {
    id: card

    property var word: ({})
    property bool selected: false

    signal tapped()

    readonly property color baseColor: Theme.colors.textPrimary
    readonly property var characters: word && word.characters ? word.characters : []
    readonly property var symbols: word && word.symbols ? word.symbols : []
    readonly property var translations: word && word.translations ? word.translations : []
    readonly property real pad: Sizing.rpx(24)
    readonly property real divider: Sizing.rpx(2)
    readonly property real half: (width - divider) / 2
    readonly property color tint: selected ? Theme.colors.orangeWhisper : Theme.colors.cardFillGrey

    implicitHeight: Math.max(left.height, right.height, Sizing.rpx(120)) + 2 * pad
    radius: Sizing.rpx(16)
    color: selected ? Theme.colors.orangeWhisper : Theme.colors.surface
    border.width: selected ? Sizing.rpx(3) : 1
    border.color: selected ? Theme.colors.brandOrange : Qt.rgba(baseColor.r, baseColor.g, baseColor.b, 0.2)

    // The right half's tint, rounded on the card's right side only.
    Rectangle {
        x: card.half + card.divider
        y: card.border.width
        width: card.half - card.border.width
        height: card.height - 2 * card.border.width
        radius: card.radius - card.border.width
        color: card.tint
        Rectangle { width: parent.radius; height: parent.height; color: parent.color }
    }
    Rectangle {
        objectName: "phonicsCardDivider"
        x: card.half
        y: card.border.width
        width: card.divider
        height: card.height - 2 * card.border.width
        color: Qt.rgba(card.baseColor.r, card.baseColor.g, card.baseColor.b, 0.12)
    }

    Column {
        id: left
        x: card.pad
        width: card.half - 2 * card.pad
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(8)

        Flow {
            objectName: "phonicsCardWord"
            width: parent.width
            Repeater {
                model: card.characters
                EnText {
                    required property var modelData
                    text: modelData.text
                    color: modelData.color !== undefined && modelData.color !== null ? modelData.color : card.baseColor
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(Theme.bigWords ? 48 : 40),
                                        weight: Font.Bold, letterSpacing: Sizing.rpx(2) })
                }
            }
        }
        Flow {
            objectName: "phonicsCardSymbols"
            visible: card.symbols.length > 0
            width: parent.width
            readonly property font symbolFont: Qt.font({ family: Theme.fontFamily, letterSpacing: Sizing.rpx(2),
                                                         pixelSize: Sizing.rpx(Theme.bigWords ? 34 : 28) })
            readonly property color around: Theme.textStyles.phoneticText.color
            EnText { text: "/"; color: parent.around; baseFont: parent.symbolFont }
            Repeater {
                model: card.symbols
                EnText {
                    required property var modelData
                    text: modelData.text
                    color: modelData.color !== undefined && modelData.color !== null ? modelData.color
                                                                                       : parent.around
                    baseFont: parent.symbolFont
                }
            }
            EnText { text: "/"; color: parent.around; baseFont: parent.symbolFont }
        }
    }

    Column {
        id: right
        x: card.half + card.divider + card.pad
        width: card.half - 2 * card.pad
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(6)
        Repeater {
            model: card.translations
            Text {
                required property var modelData
                objectName: "phonicsCardMeaning"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: modelData
                color: card.baseColor
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(Theme.bigWords ? 32 : 26)
            }
        }
    }

    TapHandler { onTapped: card.tapped() }
}
