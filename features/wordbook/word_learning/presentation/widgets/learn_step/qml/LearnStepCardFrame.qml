import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// A white card with rounded corners and a soft shadow, for the two panes of
// the landscape learn step.
Item {
    default property alias content: inner.data

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.white
        radius: Sizing.rpx(20)
        shadows: [{ color: Qt.rgba(0.64, 0.52, 0.4, 0.12), offset: Qt.point(0, 2), blur: 12, spread: 0 }]
    }
    Item {
        id: inner
        anchors.fill: parent
    }
}
