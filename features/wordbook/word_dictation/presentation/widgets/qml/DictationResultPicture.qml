import QtQuick
import QtQuick.Window
import Movra.VantoImage

// An asset picture of the result page in a box of boxWidth x boxHeight,
// asked of the asset provider with AppImage's style for the same box and
// fit (the same picture, the same cache entry), without AppImage's
// placeholder and network parts, which the header and every row of the
// long list would build for nothing. `fit` is "scaleDown" (drawn into the
// box by the provider) or "fill" (stretched over it).
// Properties: asset, boxWidth, boxHeight, fit (and Image's asynchronous).
Image {
    property string asset
    property real boxWidth: 0
    property real boxHeight: 0
    property string fit: "scaleDown"

    width: boxWidth
    height: boxHeight
    fillMode: Image.Stretch
    source: asset === "" ? ""
            : VantoImageSources.assetSource(asset, {
                  color: "transparent",
                  circle: false,
                  radius: 0,
                  boxWidth: boxWidth,
                  boxHeight: boxHeight,
                  fit: fit,
                  devicePixelRatio: Screen.devicePixelRatio
              })
}
