import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One unit of a catalogue textbook: a card with curved corners and a soft
// shadow, the name on one line; a tap anywhere runs tapAction.
DecoratedBox {
    id: card

    property string unitName
    property var tapAction: null

    height: Sizing.dw(56, 50)
    radius: Sizing.dw(12, 10)
    color: Theme.colors.surface
    shadows: [{ color: Qt.rgba(0, 0, 0, 20 / 255), offset: Qt.point(0, 2), blur: 10, spread: 0 }]

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Sizing.dw(16, 14)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.dw(16, 14)
        anchors.verticalCenter: parent.verticalCenter
        text: card.unitName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(16, 15)
    }
    TapHandler { onTapped: if (typeof card.tapAction === "function") card.tapAction() }
}
