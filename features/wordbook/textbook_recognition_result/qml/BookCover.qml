import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// A candidate's cover in a box of its own size: the picture cropped to
// fill, without fade-in, over a placeholder box that shows while it loads,
// when it fails and when the address is empty.
Rectangle {
    id: cover
    objectName: "recognitionBookCover"

    property string coverUrl: ""
    property real coverRadius: 6

    radius: coverRadius
    color: Theme.colors.placeholderGrey
    clip: true

    AppImage {
        objectName: "recognitionBookCoverPicture"
        anchors.fill: parent
        visible: cover.coverUrl !== ""
        url: cover.coverUrl
        imageWidth: cover.width
        imageHeight: cover.height
        fit: "cover"
        borderRadius: cover.coverRadius
    }
}
