import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The wide confirmation card: a bold title over a divider, the caller's
// content view and two capsule buttons. Cancel closes the dialog with no
// value; confirm closes it with what `confirmHandler.valueFor(content)`
// gives (CapsuleConfirmDialog::show sets it), or true without a handler.
Rectangle {
    id: card
    objectName: "capsuleConfirmDialog"

    property string title: "确定掌握吗？"
    // The content view and its properties.
    property url contentSource
    property var contentProperties: ({})
    property string cancelLabel: "取消"
    property string confirmLabel: "确认"
    property QtObject confirmHandler: null
    readonly property Item content: contentLoader.item
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.centerIn: parent
    width: (parent ? parent.width : Sizing.windowWidth) * 0.8
    height: column.height + 2 * column.y
    radius: Sizing.rpx(12)
    color: Theme.colors.white

    Column {
        id: column
        x: Sizing.rpx(30)
        y: Sizing.rpx(30)
        width: parent.width - 2 * x

        Text {
            objectName: "capsuleConfirmTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            font.weight: Font.DemiBold
            color: Theme.colors.black
        }
        Item { width: 1; height: Sizing.rpx(20) }
        Rectangle {
            width: parent.width
            height: Sizing.rpx(1)
            color: Qt.rgba(0, 0, 0, 31 / 255)
        }
        Item { width: 1; height: Sizing.rpx(20) }
        Loader {
            id: contentLoader
            objectName: "capsuleConfirmContent"
            width: parent.width
            Component.onCompleted: {
                if (card.contentSource.toString().length > 0)
                    setSource(card.contentSource, card.contentProperties)
            }
        }
        Item { width: 1; height: Sizing.rpx(50) }
        Row {
            width: parent.width
            height: 40
            spacing: Sizing.rpx(40)

            CapsuleButton {
                objectName: "capsuleConfirmCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "outlined"
                text: card.cancelLabel
                fontSize: 14
                radius: Sizing.rpx(100)
                backgroundColor: Theme.colors.white
                borderColor: Theme.colors.borderLight
                textColor: Theme.colors.textHint
                onTap: if (card.dialogHandle) card.dialogHandle.dismiss()
            }
            CapsuleButton {
                objectName: "capsuleConfirmConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "custom"
                text: card.confirmLabel
                fontSize: 14
                radius: Sizing.rpx(100)
                backgroundColor: Theme.colors.brandOrange
                textColor: Theme.colors.white
                onTap: {
                    const value = card.confirmHandler ? card.confirmHandler.valueFor(card.content) : true
                    if (card.dialogHandle)
                        card.dialogHandle.close(value)
                }
            }
        }
    }
}
