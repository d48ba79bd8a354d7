import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The confirmation of a purchase ("exchange", with the price) or of the use
// of a stamina card ("card"): "取消" closes it, "同意并继续" hands the
// confirmation to the page, which closes it once the action succeeded.
Rectangle {
    id: confirmDialog
    objectName: "myPropConfirmDialog"

    property QtObject model: null
    property string mode: "exchange"
    property real price: 0
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool exchange: mode === "exchange"
    readonly property real titleSize: Math.max(14, Sizing.rpx(30))

    anchors.centerIn: parent
    width: Math.min(Sizing.rpx(608), (parent ? parent.width : Sizing.windowWidth) - 32)
    height: Math.min(column.height + 2 * padding, (parent ? parent.height : Sizing.windowHeight) - 48)
    radius: Sizing.rpx(25)
    color: Theme.colors.surface

    readonly property real padding: Sizing.rpx(34)

    Column {
        id: column
        x: confirmDialog.padding
        y: confirmDialog.padding
        width: parent.width - 2 * confirmDialog.padding

        Row {
            objectName: "myPropConfirmTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.rpx(8)
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: confirmDialog.exchange ? "确认使用" : "确认使用 PK 次数卡"
                textFormat: Text.PlainText
                color: "#333333"
                font.family: Theme.fontFamily
                font.pixelSize: confirmDialog.titleSize
                font.weight: Font.DemiBold
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: confirmDialog.exchange
                width: Math.max(16, Sizing.landscapeRpx(30))
                height: width
                source: "qrc:/assets/image/game/gold.png"
                sourceSize: Qt.size(64, 64)
            }
            Text {
                objectName: "myPropConfirmPrice"
                anchors.verticalCenter: parent.verticalCenter
                visible: confirmDialog.exchange
                text: confirmDialog.model ? confirmDialog.model.formatPrice(confirmDialog.price) : ""
                textFormat: Text.PlainText
                color: "#FF7000"
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(14, Sizing.landscapeRpx(32))
                font.weight: Font.Bold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: confirmDialog.exchange
                text: "兑换该奖品"
                textFormat: Text.PlainText
                color: "#333333"
                font.family: Theme.fontFamily
                font.pixelSize: confirmDialog.titleSize
                font.weight: Font.DemiBold
            }
        }
        Item { width: 1; height: Sizing.rpx(22) }
        Text {
            objectName: "myPropConfirmNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: confirmDialog.exchange ? "奖品一经兑换 不可退换" : "一经使用 不可归还"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#999999"
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(12, Sizing.rpx(28))
        }
        Item { width: 1; height: Sizing.rpx(54) }
        Row {
            id: buttons
            width: parent.width
            spacing: Sizing.rpx(60)
            readonly property real buttonWidth: (width - spacing) / 2
            CapsuleButton {
                objectName: "myPropConfirmCancel"
                width: buttons.buttonWidth
                variant: "plain"
                text: "取消"
                radius: height / 2
                onTap: if (confirmDialog.dialogHandle) confirmDialog.dialogHandle.close()
            }
            CapsuleButton {
                objectName: "myPropConfirmAgree"
                width: buttons.buttonWidth
                variant: "gradient"
                text: "同意并继续"
                radius: height / 2
                onTap: {
                    if (!confirmDialog.model)
                        return
                    const handle = confirmDialog.dialogHandle
                    confirmDialog.model.confirm(function() {
                        if (handle)
                            handle.close()
                    })
                }
            }
        }
    }
}
