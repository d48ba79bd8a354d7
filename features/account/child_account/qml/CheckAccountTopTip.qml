import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The hint above the accounts, with its picture, on a tinted band.
Rectangle {
    id: tip

    property string text

    implicitHeight: Math.max(icon.height, label.implicitHeight) + Sizing.rpx(24)
    radius: Sizing.rpx(12)
    color: Theme.colors.orangeWhisper

    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Sizing.rpx(20)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(32)
        height: width
        source: "qrc:/assets/image/my/change-account-tip-icon.png"
        sourceSize: Qt.size(64, 64)
    }

    Text {
        id: label
        objectName: "topTipText"
        anchors.left: icon.right
        anchors.leftMargin: Sizing.rpx(12)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(20)
        anchors.verticalCenter: parent.verticalCenter
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(24)
        color: Theme.colors.textSecondary
    }
}
