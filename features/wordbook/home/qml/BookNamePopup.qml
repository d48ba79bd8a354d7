import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage

// The book-name popup's content: the full name (only when the book has
// one), the large cover on its page block and the close button. The page
// opens it through Dialogs over a barrier at 60 %.
Item {
    id: popup
    objectName: "bookNamePopup"

    // bookName, bookCover.
    property var book: ({})
    readonly property string name: book && book.bookName ? book.bookName : ""
    readonly property string coverUrl: book && book.bookCover ? book.bookCover : ""

    anchors.fill: parent

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -40
        width: parent.width * 0.86
        spacing: 0

        EnText {
            objectName: "bookNamePopupName"
            visible: popup.name !== ""
            width: parent.width
            text: popup.name
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.calcWidth(60) })
        }
        Item { visible: popup.name !== ""; width: 1; height: Sizing.rpx(40) }
        Item {
            objectName: "bookNamePopupCover"
            width: parent.width
            height: Sizing.calcWidth(422)
            AppImage {
                id: base
                anchors.centerIn: parent
                asset: "assets/image/word-book/home_book.png"
                imageHeight: parent.height
                imageWidth: parent.height * 155 / 211
                fit: "fill"
            }
            AppImage {
                visible: popup.coverUrl !== ""
                anchors.centerIn: parent
                url: popup.coverUrl
                imageHeight: parent.height * 0.86
                imageWidth: parent.height * 0.86 * 5 / 7
                fit: "cover"
                borderRadius: Sizing.rpx(30)
            }
        }
        Item { width: 1; height: Sizing.rpx(50) }
        DialogCloseButton {
            objectName: "bookNamePopupClose"
            anchors.horizontalCenter: parent.horizontalCenter
            size: Sizing.calcWidth(48)
            onTap: if (typeof dialog !== "undefined") dialog.dismiss()
        }
    }
}
