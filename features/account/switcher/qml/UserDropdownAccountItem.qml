import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One account of the dropdown: avatar, name with the main-account badge, the
// first device, and the check picture for the current account.
Item {
    id: row

    property var account: ({})
    property bool lastRow: false
    signal tapped()

    readonly property real padding: width * 0.05
    readonly property real gap: Sizing.rpx(28)

    implicitHeight: Math.max(avatar.implicitHeight, texts.implicitHeight) + gap + (lastRow ? 0 : gap)

    UserDropdownAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: row.padding
        y: (texts.implicitHeight > implicitHeight ? (texts.implicitHeight - implicitHeight) / 2 : 0)
        avatarUrl: row.account.avatarUrl || ""
        fallbackUrl: row.account.fallbackUrl || ""
        current: row.account.isCurrent === true
    }

    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: Sizing.rpx(20)
        anchors.right: check.visible ? check.left : parent.right
        anchors.rightMargin: check.visible ? Sizing.rpx(16) : row.padding
        y: Math.max(0, (avatar.implicitHeight - implicitHeight) / 2)
        spacing: Sizing.rpx(8)

        Row {
            width: parent.width
            spacing: Sizing.rpx(12)

            Text {
                objectName: "dropdownAccountName"
                width: Math.min(implicitWidth, parent.width - (mainBadge.visible ? mainBadge.width + parent.spacing : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: row.account.nickName || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                font.weight: Font.Medium
                color: Theme.colors.textTitle
            }

            Rectangle {
                id: mainBadge
                objectName: "mainAccountBadge"
                visible: row.account.isMain === true
                anchors.verticalCenter: parent.verticalCenter
                width: badgeRow.implicitWidth + Sizing.rpx(16)
                height: badgeRow.implicitHeight + Sizing.rpx(6)
                radius: Sizing.rpx(8)
                color: Theme.colors.orangeTintBackground
                border.width: 1
                border.color: Theme.primary

                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: Sizing.rpx(4)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(24)
                        height: width
                        source: "qrc:/assets/image/my/default-account-tip-icon.png"
                        sourceSize: Qt.size(48, 48)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "主账户"
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(20)
                        color: Theme.primary
                    }
                }
            }
        }

        Row {
            visible: row.account.hasDevice === true
            width: parent.width
            spacing: Sizing.rpx(8)

            Text {
                id: deviceText
                width: Math.min(implicitWidth, (parent.width - separator.width - 2 * parent.spacing) * 0.6)
                text: row.account.device || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(22)
                color: Theme.colors.textHint
            }
            Text {
                id: separator
                text: "|"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(22)
                color: Theme.colors.textHint
            }
            Text {
                width: parent.width - deviceText.width - separator.width - 2 * parent.spacing
                text: row.account.time || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(22)
                color: Theme.colors.textHint
            }
        }
    }

    Image {
        id: check
        objectName: "currentAccountCheck"
        visible: row.account.isCurrent === true
        anchors.right: parent.right
        anchors.rightMargin: row.padding
        anchors.verticalCenter: avatar.verticalCenter
        width: Sizing.rpx(40)
        height: width
        source: "qrc:/assets/image/my/account-check.png"
        sourceSize: Qt.size(64, 64)
    }

    Rectangle {
        visible: !row.lastRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: row.padding
        anchors.rightMargin: row.padding
        anchors.bottom: parent.bottom
        anchors.bottomMargin: row.gap / 2
        height: 1
        color: Theme.colors.dialogDivider
    }

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
