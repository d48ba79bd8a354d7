import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Account.ChildAccount
import Movra.Features.Account.Switcher

// The profile picture of the wordbook tab: opens the account dropdown below
// itself, or the login prompt while logged out.
Item {
    id: root

    anchors.fill: parent

    UserDropdownOpener { id: opener }

    Rectangle {
        id: button
        objectName: "wordbookProfileButton"
        x: Sizing.rpx(32)
        y: Sizing.rpx(32)
        width: Sizing.rpx(88)
        height: width
        radius: width / 2
        color: Theme.colors.placeholderGrey
        border.width: Sizing.rpx(4)
        border.color: Theme.colors.surface

        RoundImage {
            id: picture
            anchors.fill: parent
            anchors.margins: button.border.width
            source: opener.avatarUrl
        }
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: width
            visible: picture.status !== RoundImage.Ready
            source: "qrc:/qt/qml/Movra/Features/Account/ChildAccount/icons/person.svg"
            sourceSize: Qt.size(width, height)
        }
        Text {
            objectName: "wordbookProfileName"
            anchors.left: parent.right
            anchors.leftMargin: Sizing.rpx(16)
            anchors.verticalCenter: parent.verticalCenter
            text: opener.nickName
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(28)
            color: Theme.colors.textTitle
        }
        MouseArea {
            anchors.fill: parent
            onClicked: opener.open(button)
        }
    }
}
