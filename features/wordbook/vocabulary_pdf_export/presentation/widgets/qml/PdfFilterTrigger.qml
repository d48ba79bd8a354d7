import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The face of one filter: its title, the chosen option's name (cut with an
// ellipsis when the filter is too narrow) and the arrow, up while the
// filter's options show. `filter` is a filter map of the page's state.
Item {
    id: trigger
    objectName: "pdfFilterTrigger"

    property var filter: ({})
    property real fontSize: Sizing.rpx(27)

    readonly property bool open: filter.iconShow === true
    readonly property real gap: Sizing.calcWidth(5)
    readonly property real arrowWidth: Sizing.calcWidth(24)

    implicitHeight: row.height + 2 * Sizing.rpx(20)

    Row {
        id: row
        anchors.centerIn: parent
        height: Math.max(title.implicitHeight, content.implicitHeight, arrow.height)

        Text {
            id: title
            objectName: "pdfFilterTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: trigger.filter.title || ""
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: trigger.fontSize
        }
        Text {
            id: content
            objectName: "pdfFilterContent"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth,
                                        trigger.width - title.implicitWidth - trigger.gap - trigger.arrowWidth))
            text: trigger.filter.content || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.brandOrange
            font.family: Theme.fontFamily
            font.pixelSize: trigger.fontSize
            font.weight: Font.Medium
        }
        Item { width: trigger.gap; height: 1 }
        AppImage {
            id: arrow
            objectName: trigger.open ? "pdfFilterArrowUp" : "pdfFilterArrowDown"
            anchors.verticalCenter: parent.verticalCenter
            width: trigger.arrowWidth
            height: trigger.open ? Sizing.calcWidth(24) : Sizing.calcWidth(28)
            imageWidth: width
            imageHeight: height
            fit: "contain"
            asset: trigger.open ? "assets/image/word-book/index/grey-top-arrow.png"
                                : "assets/image/word-book/index/grey-bottom-arrow.png"
        }
    }
}
