import QtQuick
import Movra.Core.Sizing
import Movra.VantoImage

// The word's network picture, 438 x 352 rpx, cropped to fill, rounded.
// Property: url.
AppImage {
    objectName: "walkmanWordImage"
    width: Sizing.rpx(438)
    height: Sizing.rpx(352)
    imageWidth: width
    imageHeight: height
    fit: "cover"
    borderRadius: Sizing.rpx(20)
}
