import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The choice of an account after a phone login: title, hint, the accounts
// (at most half the window tall, scrolling beyond) and "确定".
Item {
    id: root
    objectName: "checkAccountModal"

    property QtObject modal

    anchors.centerIn: parent
    width: Sizing.windowWidth * 0.8
    height: card.height

    Connections {
        target: root.modal
        function onCloseRequested() { dialog.close(true) }
    }

    Rectangle {
        id: card
        width: parent.width
        height: column.implicitHeight + column.anchors.topMargin + Sizing.rpx(40)
        radius: Sizing.rpx(24)
        color: Theme.colors.surface

        // Taps on the card stay here and do not reach the barrier.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: Sizing.rpx(36)
            spacing: Sizing.rpx(24)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "选择账户"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(34)
                font.weight: Font.DemiBold
                color: Theme.colors.textTitle
            }

            CheckAccountTopTip {
                x: Sizing.rpx(24)
                width: parent.width - 2 * x
                text: root.modal ? root.modal.topText : ""
            }

            ListView {
                id: list
                objectName: "checkAccountList"
                width: parent.width
                height: Math.min(contentHeight, Sizing.windowHeight / 2)
                clip: true
                interactive: contentHeight > height
                model: root.modal ? root.modal.userList : []
                delegate: CheckAccountAccountItem {
                    required property int index
                    required property var modelData
                    objectName: "checkAccountRow" + index
                    width: list.width
                    account: modelData
                    selected: root.modal && index === root.modal.selectedIndex
                    onTapped: root.modal.tapAccount(index)
                }
            }

            PrimarySubmitButton {
                objectName: "checkAccountSubmit"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - Sizing.rpx(96)
                height: Sizing.rpx(88)
                text: "确定"
                submitting: root.modal ? root.modal.submitting : false
                radius: height / 2
                fontSize: Sizing.rpx(32)
                onTap: root.modal.submit()
            }
        }
    }
}
