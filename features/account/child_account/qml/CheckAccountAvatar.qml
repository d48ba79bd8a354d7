import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Account.ChildAccount

// A round avatar with a ring; the ring takes the accent colour and the badge
// "当前选择" sits across the bottom edge when the row is selected. A plain
// fill while the picture loads; a person icon when there is none or it fails.
Item {
    id: avatar

    property string avatarUrl
    property bool selected: false
    property real size: Sizing.rpx(96)

    implicitWidth: size
    implicitHeight: size + (badge.visible ? badge.height / 2 : 0)

    Rectangle {
        id: ring
        width: avatar.size
        height: avatar.size
        radius: width / 2
        color: Theme.colors.placeholderGrey
        border.width: Sizing.rpx(4)
        border.color: avatar.selected ? Theme.primary : Theme.colors.outlineGrey

        RoundImage {
            id: picture
            objectName: "avatarPicture"
            anchors.fill: parent
            anchors.margins: ring.border.width
            source: avatar.avatarUrl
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
        objectName: "selectedBadge"
        visible: avatar.selected
        anchors.horizontalCenter: ring.horizontalCenter
        y: ring.height - height / 2
        width: badgeText.implicitWidth + Sizing.rpx(16)
        height: badgeText.implicitHeight + Sizing.rpx(4)
        radius: height / 2
        color: Theme.primary

        Text {
            id: badgeText
            anchors.centerIn: parent
            text: "当前选择"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(18)
            color: Theme.onPrimary
        }
    }
}
