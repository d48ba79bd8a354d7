import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// The answer option of a choice question across the full width.
// Properties: text, state (0 neutral, 1 right, 2 wrong, other neutral),
// cardHeight (NaN: the text's), radius, padding, markSize, fontSize,
// textAlignment, maximumLines, neutralColor (unset: #F1F1F1), neutralBorder,
// colorTextByState, lockAfterAnswer (no taps once answered), borderWidth.
// Signal tap(): the whole card, unless locked.
Item {
    id: card
    objectName: "choiceOptionCard"

    property string text
    property int state: 0
    property real cardHeight: NaN
    property real radius: 8
    property real padding: 12
    property real markSize: 20
    property real fontSize: 16
    property int textAlignment: Text.AlignLeft
    property int maximumLines: 2
    property var neutralColor: undefined
    property bool neutralBorder: false
    property bool colorTextByState: false
    property bool lockAfterAnswer: false
    property real borderWidth: 1

    signal tap()

    readonly property int shownState: ChoiceOptionRules.shownState(state)
    readonly property color stateColor: shownState === 1 ? Theme.colors.rightGreen : Theme.colors.wrongRed
    readonly property color resolvedNeutral: neutralColor !== undefined && neutralColor !== null ? neutralColor
                                                                                                : Theme.colors.placeholderGrey

    implicitWidth: parent ? parent.width : 300
    implicitHeight: isNaN(cardHeight) ? Math.max(label.implicitHeight, shownState !== 0 ? markSize : 0) + 2 * padding
                                      : cardHeight

    Rectangle {
        objectName: "choiceCardBox"
        anchors.fill: parent
        radius: card.radius
        color: card.shownState === 0 ? card.resolvedNeutral
                                     : Qt.rgba(card.stateColor.r, card.stateColor.g, card.stateColor.b, 26 / 255)
        border.width: card.shownState !== 0 || card.neutralBorder ? card.borderWidth : 0
        border.color: card.shownState !== 0 ? card.stateColor : card.resolvedNeutral
    }
    EnText {
        id: label
        objectName: "choiceCardText"
        x: card.padding
        width: card.width - 2 * card.padding - (mark.visible ? mark.width + 8 : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: card.text
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: card.fontSize })
        color: card.shownState !== 0 && card.colorTextByState ? card.stateColor : Theme.colors.textTitle
        horizontalAlignment: card.textAlignment
        wrapMode: Text.Wrap
        maximumLineCount: Math.max(1, card.maximumLines)
        elide: Text.ElideRight
    }
    AppImage {
        id: mark
        objectName: "choiceCardMark"
        visible: card.shownState !== 0
        x: label.x + label.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: card.markSize
        height: card.markSize
        imageWidth: card.markSize
        imageHeight: card.markSize
        fit: "contain"
        asset: card.shownState === 1 ? "assets/image/word-book/detail/select-success.png"
                                     : card.shownState === 2 ? "assets/image/word-book/detail/select-error.png" : ""
    }
    TapHandler {
        onTapped: if (ChoiceOptionRules.takesTap(card.state, card.lockAfterAnswer)) card.tap()
    }
}
