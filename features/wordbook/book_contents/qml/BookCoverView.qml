import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The book cover at the header size (compact or normal, smaller on tablet
// landscape), with curved corners over a plain box that stays when the
// address is empty or the picture fails.
Rectangle {
    id: cover
    objectName: "bookCoverView"

    property string coverUrl
    property bool compact: false

    width: compact ? Sizing.dw(84, 72) : Sizing.isPadLandscape ? Sizing.dw(96, 96) : Sizing.dw(112, 88)
    height: width * 4 / 3
    radius: Sizing.dw(8, 6)
    color: Theme.colors.placeholderGrey
    clip: true

    AppImage {
        objectName: "bookCoverPicture"
        anchors.fill: parent
        visible: cover.coverUrl !== ""
        url: cover.coverUrl
        imageWidth: cover.width
        imageHeight: cover.height
        fit: "cover"
        borderRadius: cover.radius
    }
}
