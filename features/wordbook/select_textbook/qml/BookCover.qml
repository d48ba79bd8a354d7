import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// The cover of a book card: the picture cut to cover, or a placeholder box
// of the same size and corners when the book has no cover or the picture
// fails, so the card keeps its layout.
Item {
    id: cover
    objectName: "bookCardCover"

    property var book: ({})
    property real radius: 6

    readonly property string address: book && book.bookCover ? book.bookCover : ""
    readonly property bool failed: picture.image.status === Image.Error

    Rectangle {
        objectName: "bookCardCoverPlaceholder"
        anchors.fill: parent
        visible: cover.address === "" || cover.failed
        radius: cover.radius
        color: Theme.colors.placeholderGrey
    }
    AppImage {
        id: picture
        objectName: "bookCardCoverPicture"
        anchors.fill: parent
        visible: cover.address !== "" && !cover.failed
        url: cover.address
        imageWidth: cover.width
        imageHeight: cover.height
        fit: "cover"
        borderRadius: cover.radius
    }
}
