import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The home's banner (none for an empty address; a picture that does not
// load leaves 160 units) and the heading with the most words to choose.
Column {
    id: top
    objectName: "seriesHomeTopView"

    property string banner
    property string heading

    Item {
        objectName: "seriesHomeBanner"
        visible: top.banner !== ""
        width: top.width
        height: visible ? (bannerImage.image.status === Image.Ready ? bannerImage.height : Sizing.rpx(160)) : 0
        AppImage {
            id: bannerImage
            width: parent.width
            url: top.banner
            imageWidth: parent.width
            fit: "fitWidth"
        }
    }
    Text {
        objectName: "seriesHomeHeading"
        x: Sizing.rpx(30)
        width: top.width - 2 * x
        topPadding: Sizing.rpx(24)
        bottomPadding: Sizing.rpx(16)
        wrapMode: Text.WordWrap
        text: top.heading
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(28)
    }
}
