import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One book: the cover (a plain colour without one), its tag at the top
// left, and the title strip at the bottom (the book type name with the
// volume-name flag, else the book's name). One tap target.
Item {
    id: item
    objectName: "readingBookItem"

    property var book: ({})
    property bool volumeName: false
    property bool landscape: false
    property real titleHeight: 32
    property var tapAction: null

    readonly property real radius: Sizing.dw(10, 8, 10)

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        radius: item.radius
        color: "#12000000"
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: item.radius
        color: Theme.colors.skeletonGrey
        clip: true

        AppImage {
            objectName: "readingBookCover"
            width: parent.width
            height: item.landscape ? parent.height - item.titleHeight : parent.height
            visible: (item.book.bookCover || "") !== ""
            url: item.book.bookCover || ""
            imageWidth: width
            imageHeight: height
            fit: item.landscape ? "scaleDown" : "cover"
            borderRadius: item.radius
        }

        Rectangle {
            visible: (item.book.tags || "") !== ""
            x: 6
            y: 6
            height: 20
            width: tag.implicitWidth + 14
            radius: 10
            color: Theme.colors.brandOrange
            Text {
                id: tag
                anchors.centerIn: parent
                text: item.book.tags || ""
                color: "white"
                font.pixelSize: 11
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: item.landscape ? item.titleHeight : Math.max(28, parent.height * 0.16)
            color: item.landscape ? Theme.colors.surface : "#99000000"
            EnText {
                objectName: "readingBookTitle"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: (item.volumeName ? item.book.bookTypeName : item.book.bookName) || ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: item.landscape ? Theme.colors.textPrimary : "white"
                font.pixelSize: Sizing.dw(13, 12, 13)
            }
        }
    }
    TapHandler { onTapped: if (typeof item.tapAction === "function") item.tapAction() }
}
