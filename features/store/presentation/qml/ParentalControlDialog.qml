import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The parental lock (ParentalControlDialog::show): the title, the message
// and "取消" / "确认", which close it with "cancel" / "confirm".
Rectangle {
    id: panel
    objectName: "parentalControlDialog"

    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.centerIn: parent
    width: Math.min(Sizing.calcWidth(700, { landscapeVue: 480 }), (parent ? parent.width : Sizing.windowWidth) - Sizing.rpx(40))
    height: column.height + 2 * column.y
    radius: Sizing.rpx(24)
    color: Theme.colors.white

    Column {
        id: column
        x: Sizing.rpx(40)
        y: Sizing.rpx(48)
        width: parent.width - 2 * x
        spacing: Sizing.rpx(32)

        Text {
            objectName: "parentalControlTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "家长控制"
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(34, { landscapeVue: 26 })
            font.weight: Font.Bold
        }
        Text {
            objectName: "parentalControlMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "请在'我的-家长控制'中打开权限"
            color: Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(28, { landscapeVue: 21 })
        }
        Row {
            width: parent.width
            height: Sizing.calcWidth(80, { landscapeVue: 64 })
            spacing: Sizing.rpx(24)

            CapsuleButton {
                objectName: "parentalControlCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "outlined"
                text: "取消"
                fontSize: Sizing.calcWidth(28, { landscapeVue: 22 })
                backgroundColor: Theme.colors.white
                borderColor: Theme.colors.borderLight
                textColor: Theme.colors.textHint
                onTap: if (panel.dialogHandle) panel.dialogHandle.close("cancel")
            }
            CapsuleButton {
                objectName: "parentalControlConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "gradient"
                text: "确认"
                fontSize: Sizing.calcWidth(28, { landscapeVue: 22 })
                onTap: if (panel.dialogHandle) panel.dialogHandle.close("confirm")
            }
        }
    }
}
