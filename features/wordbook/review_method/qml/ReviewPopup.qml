import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The review-again card: "温馨提示", the question, "取消" and "巩固" side by
// side and the close icon at the top right. Only "巩固" closes with true.
Rectangle {
    id: card
    objectName: "reviewPopup"

    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    function answer(value) {
        if (card.dialogHandle)
            card.dialogHandle.close(value)
    }

    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : Sizing.windowWidth) * 0.8, 420)
    height: column.height + 2 * column.y
    radius: Sizing.dw(24, 14, 16)
    color: Theme.colors.white

    Column {
        id: column
        x: Sizing.dw(40, 22, 24)
        y: Sizing.dw(44, 24, 26)
        width: parent.width - 2 * x
        spacing: Sizing.dw(30, 16, 18)

        Text {
            objectName: "reviewPopupTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "温馨提示"
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "reviewPopupMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "您已完成复习，是否再次巩固练习。"
            textFormat: Text.PlainText
            color: Theme.colors.textDeep
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }
        Row {
            width: parent.width
            height: 40
            spacing: Sizing.dw(30, 16, 18)

            CapsuleButton {
                objectName: "reviewPopupCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "outlined"
                text: "取消"
                fontSize: 15
                radius: height / 2
                backgroundColor: Theme.colors.white
                borderColor: Theme.colors.borderLight
                textColor: Theme.colors.textHint
                onTap: card.answer(false)
            }
            CapsuleButton {
                objectName: "reviewPopupConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                variant: "gradient"
                text: "巩固"
                fontSize: 15
                fontWeight: Font.Medium
                radius: height / 2
                onTap: card.answer(true)
            }
        }
    }

    AppImage {
        objectName: "reviewPopupClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: 22
        height: 22
        asset: "assets/image/common/close-3.png"
        imageWidth: width
        imageHeight: height
        fit: "contain"
        placeholderColor: "transparent"

        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: card.answer(false)
        }
    }
}
