import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// A bottom bar of two parts side by side: 140 landscape rpx plus the bottom
// safe-area inset high, on the normal background with a top line and a soft
// shadow above it.
// Properties: leftContent, rightContent (Components), leftFlex, rightFlex (62), gap
// (between the parts), leftPadding, topPadding, rightPadding, bottomPadding
// (the bottom inset is added below).
Item {
    id: bar
    objectName: "bottomOperateBar"

    property Component leftContent: null
    property Component rightContent: null
    property int leftFlex: 35
    property int rightFlex: 62
    property real gap: 0
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0

    readonly property real bottomInset: WindowInsets.bottomSafeHeight
    readonly property real innerWidth: Math.max(0, width - leftPadding - rightPadding - gap)
    readonly property real flexTotal: Math.max(1, leftFlex + rightFlex)

    implicitWidth: parent ? parent.width : Sizing.windowWidth
    implicitHeight: Sizing.landscapeRpx(140) + bottomInset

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
        id: leftPart
        objectName: "operateLeft"
        x: bar.leftPadding
        y: bar.topPadding
        width: bar.innerWidth * bar.leftFlex / bar.flexTotal
        height: Math.max(0, bar.height - bar.bottomInset - bar.topPadding - bar.bottomPadding)
        sourceComponent: bar.leftContent
    }
    Loader {
        objectName: "operateRight"
        x: leftPart.x + leftPart.width + bar.gap
        y: bar.topPadding
        width: bar.innerWidth * bar.rightFlex / bar.flexTotal
        height: leftPart.height
        sourceComponent: bar.rightContent
    }
}
