import QtQuick
import Movra.VantoImage

// One of the result's pictures: an application asset through the picture
// package's asset provider (which keeps it decoded for the next opening),
// decoded off the UI thread so that the page's first frame does not wait
// for it. Stretched over its box; `aspect` is the picture's once loaded.
Image {
    property string asset

    readonly property real aspect: implicitHeight > 0 ? implicitWidth / implicitHeight : 0

    source: asset === "" ? "" : VantoImageSources.assetSource(asset, {})
    asynchronous: true
    fillMode: Image.Stretch
}
