import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// A contact's QR code to scan with WeChat, or `emptyQrMessage` without one;
// a picture that fails leaves a light-grey box (ContactServicePopup::show).
Item {
    id: popup
    objectName: "contactServicePopup"

    property string qrUrl
    property string title: "微信扫码添加答疑老师"
    property string emptyQrMessage: "客户端未安装微信"
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    function close() { if (dialogHandle) dialogHandle.dismiss() }

    anchors.centerIn: parent
    width: Math.min(Sizing.rpx(650), parent ? parent.width : Sizing.rpx(650))
    height: Math.min(column.height, parent ? parent.height : column.height)

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: popup.width

            DialogCloseButton {
                objectName: "contactClose"
                anchors.right: parent.right
                onTap: popup.close()
            }
            Rectangle {
                objectName: "contactCard"
                width: Sizing.rpx(650)
                height: cardColumn.height + Sizing.rpx(80)
                radius: Sizing.rpx(20)
                color: Theme.colors.surface
                clip: true
                AppImage {
                    anchors.fill: parent
                    asset: "assets/image/activity/pay-fail-bg.png"
                    fit: "fill"
                    imageWidth: width
                    imageHeight: height
                }
                Column {
                    id: cardColumn
                    y: Sizing.rpx(40)
                    width: parent.width
                    spacing: Sizing.rpx(30)
                    Text {
                        objectName: "contactTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: popup.title
                        textFormat: Text.PlainText
                        color: Theme.colors.textTitle
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(32)
                        font.weight: Font.Bold
                    }
                    AppImage {
                        objectName: "contactQr"
                        visible: popup.qrUrl.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Sizing.rpx(600)
                        height: Sizing.rpx(540)
                        imageWidth: width
                        imageHeight: height
                        fit: "fill"
                        url: popup.qrUrl
                        errorWidget: Component {
                            Rectangle { objectName: "contactQrFailed"; color: Theme.colors.placeholderGrey }
                        }
                    }
                    Text {
                        objectName: "contactEmptyQr"
                        visible: popup.qrUrl.length === 0
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: popup.emptyQrMessage
                        textFormat: Text.PlainText
                        color: Theme.colors.textTitle
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(30)
                    }
                    Rectangle {
                        objectName: "contactConfirm"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Sizing.rpx(265)
                        height: Sizing.rpx(72)
                        radius: height / 2
                        color: Theme.colors.brandOrange
                        Text {
                            anchors.centerIn: parent
                            text: "确认"
                            color: Theme.colors.white
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(30)
                        }
                        TapHandler { onTapped: popup.close() }
                    }
                }
            }
        }
    }
}
