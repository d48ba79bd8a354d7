import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The picture area of an audio chapter with pictures: the sentence pictures
// in a horizontal pager with a "n/m" badge, else the chapter picture at its
// own proportions once its size is known; the close button collapses it.
Item {
    id: area
    objectName: "outsideReadingTopImage"

    property string mediaImage
    property var images: []
    property int currentIndex: 0
    property var changeAction: null
    property var collapseAction: null

    // A share of the window width by layout mode.
    readonly property real pagerHeight: Math.round(Sizing.windowWidth
        * (Sizing.isPadLandscape ? 0.4 : Sizing.isPadPortrait ? 694 / 750 : 0.8) * 9 / 16)
    readonly property real pictureWidth: Sizing.isPadLandscape ? Sizing.windowWidth * 0.45
        : Sizing.isPadPortrait ? Sizing.windowWidth * 694 / 750 : Sizing.windowWidth - 30

    implicitWidth: images.length > 0 ? width : pictureWidth
    implicitHeight: images.length > 0 ? pagerHeight : picture.height

    ListView {
        id: pager
        objectName: "topImagePager"
        visible: area.images.length > 0
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: area.images
        currentIndex: area.currentIndex
        onCurrentIndexChanged: if (currentIndex !== area.currentIndex && typeof area.changeAction === "function")
                                   area.changeAction(currentIndex)
        delegate: Item {
            required property var modelData
            width: pager.width
            height: pager.height
            AppImage {
                anchors.centerIn: parent
                url: modelData
                imageHeight: parent.height
                imageWidth: NaN
                borderRadius: Sizing.rpx(16)
            }
        }
    }
    Rectangle {
        objectName: "topImageBadge"
        visible: pager.visible
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Sizing.rpx(16)
        radius: height / 2
        width: badgeText.implicitWidth + Sizing.rpx(24)
        height: badgeText.implicitHeight + Sizing.rpx(8)
        color: "#80000000"
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: (pager.currentIndex + 1) + "/" + area.images.length
            color: "white"
            font.pixelSize: Sizing.rpx(24)
        }
    }

    NetworkImageSizeLookup {
        id: size
        url: area.images.length === 0 ? area.mediaImage : ""
    }
    AppImage {
        id: picture
        objectName: "topImageChapter"
        visible: area.images.length === 0
        anchors.horizontalCenter: parent.horizontalCenter
        url: area.mediaImage
        readonly property bool sized: size.found && size.pixelWidth > 0
        imageWidth: area.pictureWidth
        imageHeight: sized ? area.pictureWidth * size.pixelHeight / size.pixelWidth : NaN
        width: area.pictureWidth
        height: sized ? imageHeight : implicitHeight
        fit: "fitWidth"
        borderRadius: Sizing.rpx(16)
    }

    AssetIconButton {
        objectName: "topImageClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Sizing.rpx(12)
        asset: "assets/image/common/close.png"
        size: Sizing.rpx(48)
        onTap: if (typeof area.collapseAction === "function") area.collapseAction()
    }
}
