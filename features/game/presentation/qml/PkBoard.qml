import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A battle's card in the board gradient around its content, as wide as the
// space times `widthFactor` (0.8 in landscape, else 1), with an optional
// title standing over its top edge.
Item {
    id: board
    objectName: "pkBoard"

    default property alias content: inner.data
    property Item title: null
    property real widthFactor: Sizing.isPadLandscape ? 0.8 : 1
    property real margin: Sizing.rpx(24)
    property real padding: Sizing.rpx(30)
    property real contentHeight: inner.childrenRect.height
    readonly property real titleOverlap: title ? title.height / 2 : 0

    implicitHeight: titleOverlap + card.height

    DecoratedBox {
        id: card
        objectName: "pkBoardCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: board.titleOverlap
        width: Math.max(0, board.width * board.widthFactor - 2 * board.margin)
        height: board.height > 0 ? board.height - board.titleOverlap : board.contentHeight + 2 * board.padding
        radius: Sizing.rpx(28)
        gradient: Theme.gradients.contestBoardGradient

        Item {
            id: inner
            x: board.padding
            y: board.padding + board.titleOverlap / 2
            width: parent.width - 2 * board.padding
            height: parent.height - 2 * board.padding - board.titleOverlap / 2
        }
    }
    onTitleChanged: {
        if (title) {
            title.parent = board
            title.anchors.horizontalCenter = board.horizontalCenter
            title.y = 0
        }
    }
}
