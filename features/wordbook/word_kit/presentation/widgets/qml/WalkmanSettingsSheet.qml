import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The walkman's settings sheet (WalkmanSettingsSheet::show): the content
// view made from contentUrl with contentProperties, at the bottom in a
// panel with 28 rpx top corners; it scrolls when taller than the window.
// Presses above the panel reach the barrier.
Item {
    id: sheet
    objectName: "walkmanSettingsSheet"

    property url contentUrl
    property var contentProperties: ({})
    readonly property alias panel: panel
    readonly property Item content: loader.item

    anchors.fill: parent

    Item {
        id: panel
        objectName: "walkmanSettingsPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(sheet.height, scroller.contentHeight + WindowInsets.bottomSafeHeight)

        DecoratedBox {
            anchors.fill: parent
            color: Theme.colors.sheetBackground
            topLeftRadius: Sizing.rpx(28)
            topRightRadius: Sizing.rpx(28)
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.bottomMargin: WindowInsets.bottomSafeHeight
            contentWidth: width
            contentHeight: loader.item ? loader.item.implicitHeight : 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Loader {
                id: loader
                width: scroller.width
                height: item ? item.implicitHeight : 0
                Component.onCompleted: setSource(sheet.contentUrl, sheet.contentProperties)
            }
        }
    }
}
