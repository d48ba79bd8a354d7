import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A section's card: full width, 30 rpx padding, 20 rpx corners, the card
// fill with one soft shadow below; at least `minimumHeight` tall.
Item {
    id: card

    default property alias content: body.data
    property real minimumHeight: 0
    readonly property real padding: Sizing.rpx(30)

    implicitHeight: visible ? Math.max(minimumHeight, body.implicitHeight + 2 * padding) : 0
    height: implicitHeight

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.white
        radius: Sizing.rpx(20)
        shadows: [{ color: Qt.rgba(0, 0, 0, 0.06), offset: Qt.point(0, Sizing.rpx(15)), blur: Sizing.rpx(20), spread: 0 }]
    }
    Column {
        id: body
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
    }
}
