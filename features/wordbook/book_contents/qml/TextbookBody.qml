import QtQuick
import Movra.Core.Layout
import Movra.Core.Sizing

// A catalogue textbook: the header and the unit list in an always
// scrollable list, then the bookshelf button (hidden for a status that is
// null or -1) and the bottom hint when there is one.
Item {
    id: body
    objectName: "textbookBody"

    property QtObject pageModel: null
    readonly property var header: pageModel ? pageModel.header : ({})
    readonly property bool showsShelf: header.collectStatus !== undefined && header.collectStatus !== null
                                       && header.collectStatus !== -1
    readonly property bool showsHint: (header.bottomText || "") !== ""

    Flickable {
        id: scroll
        objectName: "textbookScroll"
        anchors.top: parent.top
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: content.height + Sizing.dw(16, 12)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: content
            width: scroll.width
            BookHeader {
                coverUrl: body.header.bookCover || ""
                name: body.header.bookName || ""
                versionName: body.header.bookVersionName || ""
                uploadUser: body.header.uploadUser || ""
                uploadDesc: body.header.uploadDesc || ""
            }
            UnitListView {
                width: parent.width
                units: body.pageModel ? body.pageModel.units : null
                unitTapAction: function(index) { body.pageModel.tapUnit(index) }
            }
        }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        topPadding: body.showsShelf ? Sizing.dw(10, 8) : 0
        bottomPadding: body.showsHint ? 0 : WindowInsets.bottomSafeHeight + (body.showsShelf ? Sizing.dw(12, 10) : 0)
        BookshelfButton {
            visible: body.showsShelf
            width: parent.width
            status: body.showsShelf ? body.header.collectStatus : 0
            tapAction: function() { body.pageModel.toggleCollect() }
        }
        BottomHint {
            visible: body.showsHint
            width: parent.width
            text: body.header.bottomText || ""
            Item { anchors.top: parent.bottom; width: 1; height: WindowInsets.bottomSafeHeight }
        }
    }
}
