import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The congratulation after a paid exchange (RedemptionSuccessfulPopup::show):
// the card with the gift, the "金币明细" link (closes with "details") and
// the button, the store's close button under it.
Item {
    id: popup
    objectName: "redemptionSuccessfulPopup"

    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    function close() { if (dialogHandle) dialogHandle.dismiss() }

    anchors.centerIn: parent
    width: Math.min(320, (parent ? parent.width : Sizing.windowWidth) - 32)
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: 12

        Item {
            id: card
            objectName: "successCard"
            width: parent.width
            height: width * 1284 / 870

            AppImage {
                anchors.fill: parent
                asset: "assets/image/store/project-details/success-bg.png"
                fit: "fill"
                imageWidth: width
                imageHeight: height
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: card.height * 0.05
                width: parent.width
                spacing: 8

                Text {
                    objectName: "successTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "礼物正向你飞奔而来"
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
                AppImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "assets/image/store/project-details/gift.png"
                    width: card.width / 2
                    height: width * 447 / 504
                    imageWidth: width
                    imageHeight: height
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text {
                        text: "订单可在"
                        color: Theme.colors.textHint
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                    }
                    Text {
                        objectName: "successDetailsLink"
                        text: "金币明细"
                        color: Theme.colors.brandOrange
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        font.underline: true
                        TapHandler {
                            onTapped: if (popup.dialogHandle) popup.dialogHandle.close("details")
                        }
                    }
                    Text {
                        text: "页面查看"
                        color: Theme.colors.textHint
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                    }
                }
                AppImage {
                    objectName: "successButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "assets/image/store/project-details/btn.png"
                    width: card.width * 0.7
                    height: width * 198 / 643
                    imageWidth: width
                    imageHeight: height
                    TapHandler { onTapped: popup.close() }
                }
            }
        }
        StoreCloseButton {
            objectName: "successClose"
            anchors.horizontalCenter: parent.horizontalCenter
            onTap: popup.close()
        }
    }
}
