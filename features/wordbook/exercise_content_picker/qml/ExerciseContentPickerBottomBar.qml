import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// "已选单词:" with the number of chosen words, and "确认选择", which is
// always enabled (the page checks after the order step).
Rectangle {
    id: bar
    objectName: "pickerBottomBar"

    property int selectedCount: 0
    property var confirmAction: null

    implicitHeight: Sizing.rpx(120) + WindowInsets.bottomSafeHeight
    color: Theme.colors.white

    Text {
        objectName: "pickerSelectedCount"
        x: Sizing.rpx(30)
        y: (Sizing.rpx(120) - height) / 2
        text: "已选单词:" + bar.selectedCount
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(30)
    }
    CapsuleButton {
        objectName: "pickerConfirm"
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(30)
        y: (Sizing.rpx(120) - height) / 2
        width: Sizing.rpx(240)
        height: Sizing.rpx(80)
        variant: "gradient"
        text: "确认选择"
        fontSize: Sizing.rpx(30)
        onTap: if (typeof bar.confirmAction === "function") bar.confirmAction()
    }
}
