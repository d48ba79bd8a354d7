import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The multi-select bar: check all and the count "已选 n 词" on the left,
// the "确认" button on the right, always enabled (also with nothing
// selected).
// Properties: checkedAll, selectedCount. Signals: checkAll, confirm.
Item {
    id: bar
    objectName: "wordBottomCheckBar"

    property bool checkedAll: false
    property int selectedCount: 0

    signal checkAll()
    signal confirm()

    readonly property real bottomInset: WindowInsets.bottomSafeHeight
    readonly property real rowHeight: Sizing.rpx(140)

    implicitWidth: Sizing.windowWidth
    implicitHeight: rowHeight + bottomInset

    DecoratedBox {
        anchors.fill: parent
        color: Theme.gradients.bottomBarDecoration.color
        shadows: Theme.gradients.bottomBarDecoration.shadows
    }

    Item {
        id: leftPart
        width: bar.width * 50 / 110
        height: bar.rowHeight
        readonly property real gap: Math.max(0, (width - checkAllControl.width - countText.implicitWidth) / 3)

        Row {
            id: checkAllControl
            objectName: "checkAllControl"
            x: leftPart.gap
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(20)
            SelectIcon {
                anchors.verticalCenter: parent.verticalCenter
                selected: bar.checkedAll
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "全选"
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32)
            }
            TapHandler { onTapped: bar.checkAll() }
        }
        Text {
            id: countText
            objectName: "selectedCountText"
            x: checkAllControl.x + checkAllControl.width + leftPart.gap
            anchors.verticalCenter: parent.verticalCenter
            text: "已选 " + bar.selectedCount + " 词"
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(32)
        }
    }
    Rectangle {
        id: divider
        x: leftPart.width
        y: (bar.rowHeight - height) / 2
        width: 1
        height: Sizing.rpx(50)
        color: Qt.rgba(0, 0, 0, 0.1)
    }
    Item {
        x: divider.x + divider.width
        width: bar.width - x
        height: bar.rowHeight
        Rectangle {
            objectName: "checkConfirmButton"
            readonly property bool enabledButton: true
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: Sizing.rpx(30) * 2.55555556
            radius: Sizing.rpx(40)
            color: Theme.colors.orangeButton
            Text {
                anchors.centerIn: parent
                text: "确认"
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
            }
            TapHandler { onTapped: bar.confirm() }
        }
    }
}
