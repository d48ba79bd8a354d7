import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Store

// The exchange popup (ExchangeGoodsPopup::show): the price line, the tip,
// the notice, "取消" and "同意并继续". While a payment runs nothing closes
// it: the cancel button, the barrier and the back key wait for the result.
Rectangle {
    id: popup
    objectName: "exchangeGoodsPopup"

    property real price: 0
    property string priceText: "0"
    property var goodsId: 0
    property int exchangeKind: 2
    property string tip
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool paying: model.paying

    anchors.centerIn: parent
    width: Math.min(Sizing.calcWidth(700), (parent ? parent.width : Sizing.windowWidth) - Sizing.rpx(40))
    height: column.height + 2 * column.y
    radius: Sizing.rpx(24)
    color: Theme.colors.white

    ExchangeGoodsPopupModel {
        id: model
        goodsId: popup.goodsId
        exchangeKind: popup.exchangeKind
        onFinished: function(action) { if (popup.dialogHandle) popup.dialogHandle.close(action) }
    }
    Binding {
        when: popup.dialogHandle !== null
        target: popup.dialogHandle
        property: "busy"
        value: popup.paying
    }

    Column {
        id: column
        x: Sizing.rpx(40)
        y: Sizing.rpx(50)
        width: parent.width - 2 * x
        spacing: Sizing.rpx(30)

        Row {
            objectName: "exchangeTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.rpx(8)
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "确认使用"
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32, { landscapeVue: 26 })
                font.weight: Font.Bold
            }
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/store/gold-coin.png"
                width: Sizing.calcWidth(40, { landscapeVue: 32 })
                height: width
                imageWidth: width
                imageHeight: height
            }
            Text {
                objectName: "exchangePrice"
                anchors.verticalCenter: parent.verticalCenter
                text: popup.priceText
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32, { landscapeVue: 26 })
                font.weight: Font.Bold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "兑换该奖品"
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32, { landscapeVue: 26 })
                font.weight: Font.Bold
            }
        }
        Text {
            objectName: "exchangeTip"
            visible: popup.tip.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: popup.tip
            textFormat: Text.PlainText
            color: Theme.colors.brandOrange
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(26, { landscapeVue: 20 })
        }
        Text {
            objectName: "exchangeNotice"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "奖品一经兑换 不可退换"
            color: Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(26, { landscapeVue: 20 })
        }
        Row {
            width: parent.width
            height: Sizing.calcWidth(80, { landscapeVue: 64 })
            spacing: Sizing.rpx(30)

            CapsuleButton {
                objectName: "exchangeCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "outlined"
                text: "取消"
                fontSize: Sizing.calcWidth(28, { landscapeVue: 22 })
                backgroundColor: Theme.colors.white
                borderColor: Theme.colors.borderLight
                textColor: Theme.colors.textHint
                opacity: popup.paying ? 0.5 : 1
                onTap: if (!popup.paying && popup.dialogHandle) popup.dialogHandle.dismiss()
            }
            CapsuleButton {
                objectName: "exchangeConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "gradient"
                text: popup.paying ? "兑换中…" : "同意并继续"
                fontSize: Sizing.calcWidth(28, { landscapeVue: 22 })
                onTap: if (!popup.paying) model.confirm()
            }
        }
    }
}
