import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One account of the choice: avatar, name, the devices it was used on, and
// the check icon. The whole row is the tap target.
Item {
    id: row

    property var account: ({})
    property bool selected: false
    signal tapped()

    implicitHeight: Math.max(avatar.implicitHeight, texts.implicitHeight) + Sizing.rpx(32)

    CheckAccountAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: Sizing.rpx(24)
        anchors.verticalCenter: parent.verticalCenter
        avatarUrl: row.account.avatarUrl || ""
        selected: row.selected
    }

    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: Sizing.rpx(20)
        anchors.right: check.left
        anchors.rightMargin: Sizing.rpx(16)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(6)

        Text {
            objectName: "accountName"
            width: parent.width
            text: row.account.nickName || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            font.weight: Font.Medium
            color: Theme.colors.textTitle
        }

        Repeater {
            model: row.account.devices || []
            delegate: Text {
                required property var modelData
                width: texts.width
                text: (modelData.device || "") + " | " + (modelData.time || "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(22)
                color: Theme.colors.textHint
            }
        }
    }

    SelectIcon {
        id: check
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(24)
        anchors.verticalCenter: parent.verticalCenter
        selected: row.selected
    }

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
