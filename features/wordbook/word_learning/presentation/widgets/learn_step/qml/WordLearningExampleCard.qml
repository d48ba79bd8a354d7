import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The card of the sentence pager (or the mode pager): a fixed height by
// layout; under the mode selector (`attached`) a pale orange fill rounded at
// the bottom only, alone the step-strip colour with a soft shadow.
Item {
    id: card

    property bool attached: false
    default property alias content: inner.data

    implicitWidth: parent ? parent.width : 0
    implicitHeight: Sizing.isPadLandscape ? Sizing.rpx(Theme.metrics.v(335, 350)) : Sizing.isPad ? 200 : 170

    DecoratedBox {
        anchors.fill: parent
        color: card.attached ? Theme.colors.orangeWhisper : Theme.colors.white
        topLeftRadius: card.attached ? 0 : Sizing.rpx(8)
        topRightRadius: card.attached ? 0 : Sizing.rpx(8)
        bottomLeftRadius: card.attached ? Sizing.rpx(20) : Sizing.rpx(8)
        bottomRightRadius: card.attached ? Sizing.rpx(20) : Sizing.rpx(8)
        shadows: card.attached ? [] : [{ color: Qt.rgba(0.64, 0.52, 0.4, 0.16), offset: Qt.point(0, 2), blur: 10, spread: 0 }]
    }
    Item {
        id: inner
        anchors.fill: parent
    }
}
