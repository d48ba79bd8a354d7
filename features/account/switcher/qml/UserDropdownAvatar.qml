import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Account.ChildAccount

// A round picture in a 4 rpx ring (accent for the current account, neutral
// otherwise) with the badge "当前登录". Without a picture, or when it fails,
// the default avatar; when that fails too, a person icon on the fill.
Item {
    id: avatar

    property string avatarUrl
    property string fallbackUrl
    property bool current: false
    property real size: Sizing.rpx(88)

    // The picture failed: the default avatar is tried.
    property bool usingFallback: avatarUrl === ""

    implicitWidth: size
    implicitHeight: size + (badge.visible ? badge.height / 2 : 0)

    onAvatarUrlChanged: usingFallback = avatarUrl === ""

    Rectangle {
        id: ring
        width: avatar.size
        height: avatar.size
        radius: width / 2
        color: Theme.colors.placeholderGrey
        border.width: Sizing.rpx(4)
        border.color: avatar.current ? Theme.primary : Theme.colors.outlineGrey

        RoundImage {
            id: picture
            objectName: "dropdownAvatarPicture"
            anchors.fill: parent
            anchors.margins: ring.border.width
            source: avatar.usingFallback ? avatar.fallbackUrl : avatar.avatarUrl
            onStatusChanged: {
                if (status === RoundImage.Error && !avatar.usingFallback)
                    avatar.usingFallback = true
            }
        }

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: width
            visible: picture.status === RoundImage.Null || picture.status === RoundImage.Error
            source: "qrc:/qt/qml/Movra/Features/Account/ChildAccount/assets/person.svg"
            sourceSize: Qt.size(width, height)
        }
    }

    Rectangle {
        id: badge
        objectName: "currentLoginBadge"
        visible: avatar.current
        anchors.horizontalCenter: ring.horizontalCenter
        y: ring.height - height / 2
        width: badgeText.implicitWidth + Sizing.rpx(16)
        height: badgeText.implicitHeight + Sizing.rpx(4)
        radius: height / 2
        color: Theme.primary

        Text {
            id: badgeText
            anchors.centerIn: parent
            text: "当前登录"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(18)
            color: Theme.onPrimary
        }
    }
}
