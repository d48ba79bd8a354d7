import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The picture of the current part of the dialogue. Its height follows the
// first picture's ratio r: width / r / 2.5 in tablet landscape, width / r
// less 10 (phone) or 40 (tablet portrait) otherwise; nothing until the size
// is known. The cross closes it for the tab's life.
Item {
    id: picture
    objectName: "sceneTopImage"

    property var tabModel: null

    readonly property string shownUrl: tabModel ? tabModel.topImage : ""
    readonly property string firstUrl: tabModel ? tabModel.firstImage : ""
    readonly property real ratio: size.found && size.pixelHeight > 0 ? size.pixelWidth / size.pixelHeight : 0
    readonly property real areaHeight: {
        if (ratio <= 0 || shownUrl === "")
            return 0
        const w = Sizing.windowWidth
        if (Sizing.isPadLandscape)
            return Math.max(0, w / ratio / 2.5)
        return Math.max(0, w / ratio - (Sizing.isPad ? 40 : 10))
    }
    readonly property bool shown: areaHeight > 0

    implicitHeight: areaHeight
    clip: true

    NetworkImageSizeLookup {
        id: size
        url: picture.firstUrl
    }

    Item {
        visible: picture.shown
        x: Sizing.rpx(30)
        y: Sizing.rpx(10)
        width: parent.width - 2 * x
        height: parent.height - 2 * y

        AppImage {
            objectName: "sceneTopImagePicture"
            anchors.fill: parent
            url: picture.shownUrl
            fit: Sizing.isPadLandscape ? "cover" : "fitWidth"
            borderRadius: Sizing.rpx(20)
        }

        Rectangle {
            objectName: "sceneTopImageClose"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Sizing.rpx(12)
            width: Math.max(24, Sizing.rpx(48))
            height: width
            radius: width / 2
            color: "#80000000"
            Text {
                anchors.centerIn: parent
                text: "\u2715"
                color: "white"
                font.pixelSize: parent.width * 0.5
            }
            TapHandler { onTapped: if (picture.tabModel) picture.tabModel.closePicture() }
        }
    }
}
