import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The avatar filling a rounded square, with its label over the lower edge:
// "我" on orange for the pupil, "对手" on the neutral colour.
Item {
    id: sideAvatar

    property real size: 0
    property string avatar
    property bool opponent: false

    width: size
    height: size + label.height / 2

    AppImage {
        objectName: "pkSideAvatarPicture"
        width: sideAvatar.size
        height: sideAvatar.size
        url: sideAvatar.avatar
        fallbackAsset: "assets/image/my/default-head.png"
        fit: "cover"
        borderRadius: sideAvatar.size / 5
    }
    DecoratedBox {
        id: label
        objectName: sideAvatar.opponent ? "pkSideAvatarOpponent" : "pkSideAvatarSelf"
        anchors.horizontalCenter: parent.horizontalCenter
        y: sideAvatar.size - height / 2
        width: labelText.implicitWidth + 12
        height: labelText.implicitHeight + 4
        radius: height / 2
        color: Theme.colors.disabledGrey
        gradient: sideAvatar.opponent ? null : Theme.gradients.orangeGradientA
        Text {
            id: labelText
            anchors.centerIn: parent
            text: sideAvatar.opponent ? "对手" : "我"
            textFormat: Text.PlainText
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(10, Sizing.landscapeRpx(20))
        }
    }
}
