import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A PDF file's address: copy the link ("已复制", then the modal closes) and,
// where the platform shares to WeChat, share the file (PdfUrlModal::show).
Item {
    id: modal
    objectName: "pdfUrlModal"

    property string pdfUrl
    // The PdfUrlModalFlow.
    property QtObject flow: null
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool preparing: flow !== null && flow.preparing

    anchors.centerIn: parent
    width: Math.min(Sizing.calcWidth(600), parent ? parent.width - 48 : Sizing.calcWidth(600))
    height: Sizing.rpx(72) + panel.height

    Rectangle {
        id: panel
        y: Sizing.rpx(72)
        width: parent.width
        height: panelColumn.height + 2 * Sizing.calcWidth(40)
        radius: Sizing.calcWidth(20)
        color: Theme.colors.orangeTintBackground

        Column {
            id: panelColumn
            x: Sizing.calcWidth(40)
            y: Sizing.calcWidth(40)
            width: parent.width - 2 * x

            GradientText {
                objectName: "pdfTitle"
                width: parent.width
                height: implicitHeight
                horizontalAlignment: Text.AlignHCenter
                text: "PDF文件地址"
                gradient: Theme.gradients.titleGradient
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(36)
                font.weight: Font.Bold
            }
            Item { width: 1; height: Sizing.calcWidth(32) }
            Rectangle {
                width: parent.width
                height: address.height + 2 * Sizing.calcWidth(24)
                radius: Sizing.rpx(6)
                color: Theme.colors.white
                border.width: Sizing.rpx(1)
                border.color: Theme.colors.borderLight
                Text {
                    id: address
                    objectName: "pdfAddress"
                    x: Sizing.calcWidth(24)
                    y: Sizing.calcWidth(24)
                    width: parent.width - 2 * x
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: modal.pdfUrl
                    textFormat: Text.PlainText
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(26)
                }
            }
            Item { width: 1; height: Sizing.calcWidth(32) }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: "“复制PDF链接可粘贴到微信中打开分享或打印”"
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(26)
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1.5
            }
            Item { width: 1; height: Sizing.calcWidth(40) }
            CapsuleButton {
                objectName: "pdfCopy"
                width: parent.width
                height: Sizing.calcWidth(80)
                variant: "custom"
                text: "复制链接"
                backgroundColor: Theme.colors.brandOrange
                textColor: Theme.colors.white
                fontSize: Sizing.calcWidth(28)
                radius: Sizing.rpx(200)
                onTap: if (modal.flow) modal.flow.copy(modal.pdfUrl, modal.dialogHandle, modal)
            }
            Item { visible: share.visible; width: 1; height: Sizing.calcWidth(20) }
            CapsuleButton {
                id: share
                objectName: "pdfShare"
                visible: modal.flow !== null && modal.flow.shareSupported
                width: parent.width
                height: Sizing.calcWidth(80)
                variant: "custom"
                text: modal.preparing ? "正在准备文件…" : "分享文件到微信"
                backgroundColor: Theme.colors.successGreen
                textColor: Theme.colors.white
                fontSize: Sizing.calcWidth(28)
                radius: Sizing.rpx(200)
                onTap: if (modal.flow && !modal.preparing) modal.flow.share(modal)
            }
        }
    }

    DialogCloseButton {
        objectName: "pdfClose"
        anchors.right: parent.right
        onTap: if (modal.flow) modal.flow.close(modal.dialogHandle, modal)
    }
}
