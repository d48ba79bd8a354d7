import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The word's picture and video cover: by cover and picture alone (the
// video address plays no part), both side by side, one of them, or nothing.
// A cover without a video address shows and does nothing when tapped. On
// tablets the boxes keep the phone's sizes, as the page's texts do.
Item {
    id: media

    property string image: ""
    property string video: ""
    property string cover: ""
    readonly property bool hasCover: cover.length > 0
    readonly property bool hasImage: image.length > 0
    readonly property bool pad: Sizing.isPad

    signal previewImage(string url)
    signal playVideo(string video, string cover)

    width: parent ? parent.width : 0
    implicitHeight: hasCover || hasImage ? Sizing.rpx(20) + box.height : 0
    visible: hasCover || hasImage

    Row {
        id: box
        y: Sizing.rpx(20)
        width: media.width
        height: media.hasCover ? coverBox.height : imageBox.height
        spacing: Sizing.rpx(20)

        Item {
            id: coverBox
            objectName: "wordMediaCover"
            visible: media.hasCover
            width: !visible ? 0 : media.hasImage
                   ? (media.pad ? Sizing.rpx(350) : (box.width - box.spacing) * 0.5)
                   : (media.pad ? Sizing.rpx(700) : box.width)
            height: width * 9 / 16

            AppImage {
                anchors.fill: parent
                imageWidth: width
                imageHeight: height
                fit: "cover"
                borderRadius: Sizing.rpx(16)
                url: media.cover
            }
            AppImage {
                anchors.centerIn: parent
                width: Sizing.rpx(90)
                height: Sizing.rpx(90)
                imageWidth: width
                imageHeight: height
                asset: "assets/image/common/play.png"
            }
            TapHandler { onTapped: media.playVideo(media.video, media.cover) }
        }
        Rectangle {
            id: imageBox
            objectName: "wordMediaImage"
            visible: media.hasImage
            width: !visible ? 0 : media.hasCover ? (media.pad ? coverBox.width : box.width - box.spacing - coverBox.width)
                                                 : Sizing.rpx(350)
            height: media.hasCover ? coverBox.height : width
            radius: Sizing.rpx(16)
            color: Theme.colors.cardFillGrey

            // Beside the cover the picture fills its box; alone it stands
            // whole inside the box's margin.
            AppImage {
                objectName: "wordMediaPicture"
                anchors.fill: parent
                anchors.margins: media.hasCover ? 0 : Sizing.rpx(20)
                imageWidth: width
                imageHeight: height
                fit: media.hasCover ? "cover" : "contain"
                borderRadius: media.hasCover ? imageBox.radius : 0
                url: media.image
            }
            TapHandler { onTapped: media.previewImage(media.image) }
        }
    }
}
