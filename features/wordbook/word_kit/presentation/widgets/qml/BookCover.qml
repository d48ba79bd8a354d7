import QtQuick
import Movra.VantoImage

// The book's cover on its page block; nothing at all (no size, no tap)
// without a cover address.
Item {
    id: cover
    objectName: "bookCover"

    property string coverUrl: ""
    property var tapAction: null
    property real outerWidth: 0
    property real outerHeight: 0
    property real baseWidth: 0
    property real baseHeight: 0
    property real coverWidth: 0
    property real coverHeight: 0
    property real insetLeft: 0
    property real insetTop: 0
    property real coverRadius: 0

    readonly property bool shown: coverUrl !== ""

    visible: shown
    width: shown ? outerWidth : 0
    height: shown ? outerHeight : 0

    // A soft shadow 2.85 below the page block.
    Rectangle {
        x: 1
        y: 2.85
        width: cover.baseWidth - 2
        height: cover.baseHeight
        radius: 6
        color: Qt.rgba(0.45, 0.3, 0.1, 0.18)
    }
    AppImage {
        id: base
        width: cover.baseWidth
        height: cover.baseHeight
        asset: "assets/image/word-book/home_book.png"
        imageWidth: cover.baseWidth
        imageHeight: cover.baseHeight
        fit: "fill"
    }
    AppImage {
        objectName: "bookCoverPicture"
        x: cover.insetLeft
        y: cover.insetTop
        url: cover.coverUrl
        imageWidth: cover.coverWidth
        imageHeight: cover.coverHeight
        fit: "fill"
        borderRadius: cover.coverRadius
    }
    MouseArea {
        anchors.fill: parent
        enabled: cover.shown && typeof cover.tapAction === "function"
        onClicked: cover.tapAction()
    }
}
