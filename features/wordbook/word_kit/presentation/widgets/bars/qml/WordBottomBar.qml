import QtQuick
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Shared.Widgets

// A plain bottom bar: the normal background, a top line and a soft shadow
// above it, holding `content` in a row at most as wide as the bar.
// Properties: content (Component), alignment (Qt.AlignLeft, as every page
// uses), leftPadding, topPadding, rightPadding, bottomPadding (the bottom
// safe-area inset is added below).
Item {
    id: bar
    objectName: "wordBottomBar"

    property Component content: null
    property int alignment: Qt.AlignLeft
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0

    readonly property real innerWidth: Math.max(0, width - leftPadding - rightPadding)

    implicitHeight: topPadding + (slot.item ? slot.item.implicitHeight : 0) + bottomPadding + WindowInsets.bottomSafeHeight

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        shadows: [{ color: Qt.rgba(0, 0, 0, 13 / 255), offset: Qt.point(0, -2), blur: 8, spread: 0 }]
    }
    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.dividerColor
    }
    Loader {
        id: slot
        objectName: "wordBottomBarContent"
        y: bar.topPadding
        width: item ? Math.min(item.implicitWidth > 0 ? item.implicitWidth : bar.innerWidth, bar.innerWidth) : 0
        x: bar.alignment === Qt.AlignRight ? bar.width - bar.rightPadding - width
           : bar.alignment === Qt.AlignHCenter ? bar.leftPadding + (bar.innerWidth - width) / 2
           : bar.leftPadding
        sourceComponent: bar.content
    }
}
