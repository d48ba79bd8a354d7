import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// A book's cover in a box of its own size: the picture cut to cover, over
// a placeholder box that stays when the address is empty or the picture
// fails, so the card keeps its layout.
Rectangle {
    id: cover
    objectName: "historyBookCover"

    property string coverUrl: ""
    property real coverRadius: 4

    radius: coverRadius
    color: Theme.colors.placeholderGrey
    clip: true

    AppImage {
        objectName: "historyBookCoverPicture"
        anchors.fill: parent
        visible: cover.coverUrl !== ""
        url: cover.coverUrl
        imageWidth: cover.width
        imageHeight: cover.height
        fit: "cover"
        borderRadius: cover.coverRadius
    }
}
