import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// "查看更多" with its arrow, centred, 30 rpx below the content.
Item {
    id: more

    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Sizing.rpx(30) + row.height

    Row {
        id: row
        objectName: "getMore"
        y: Sizing.rpx(30)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "查看更多"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(28)
            color: Theme.primary
        }
        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(35)
            height: Sizing.rpx(50)
            imageWidth: width
            imageHeight: height
            asset: "assets/image/orange/right-arrow.png"
        }
        TapHandler { onTapped: more.tapped() }
    }
}
