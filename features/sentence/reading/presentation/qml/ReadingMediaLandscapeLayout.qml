import QtQuick
import Movra.Core.Sizing

// The listen tabs' landscape arrangement: 5 % of the window width of
// padding on each side; with a media part, media and text side by side at
// 42 and 58 parts of the width, aligned to the top; without one, the text
// alone. Both parts are Components sized by this item.
Item {
    id: layout
    objectName: "readingMediaLandscapeLayout"

    property Component media: null
    property Component text: null

    readonly property real inset: Sizing.windowWidth * 0.05
    readonly property real innerWidth: Math.max(0, width - 2 * inset)

    Loader {
        id: mediaLoader
        objectName: "landscapeMedia"
        x: layout.inset
        width: layout.media ? layout.innerWidth * 0.42 : 0
        height: item ? Math.min(layout.height, item.implicitHeight > 0 ? item.implicitHeight : layout.height) : 0
        active: layout.media !== null
        sourceComponent: layout.media
    }
    Loader {
        objectName: "landscapeText"
        x: layout.inset + mediaLoader.width
        width: layout.innerWidth - mediaLoader.width
        height: layout.height
        sourceComponent: layout.text
    }
}
