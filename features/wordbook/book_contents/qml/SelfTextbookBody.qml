import QtQuick
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A self-created textbook: its header and units in an always scrollable
// area, the "添加单元" button (in and outside edit mode) and the bottom hint
// when there is one.
Item {
    id: body
    objectName: "selfTextbookBody"

    property QtObject pageModel: null
    readonly property var header: pageModel ? pageModel.header : ({})
    readonly property bool showsHint: (header.bottomText || "") !== ""

    Flickable {
        id: scroll
        objectName: "selfTextbookScroll"
        anchors.top: parent.top
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: content.height + Sizing.dw(16, 12)
        clip: true
        Column {
            id: content
            width: scroll.width
            BookHeader {
                selfCreated: true
                editShow: body.header.editShow === true
                coverUrl: body.header.bookCover || ""
                name: body.header.bookName || ""
                uploadUser: body.header.uploadUser || ""
                uploadDesc: body.header.uploadDesc || ""
                editCoverAction: function() { body.pageModel.changeCover() }
                renameAction: function(text) { body.pageModel.submitBookName(text) }
                shareAction: function() { body.pageModel.share() }
            }
            SelfUnitListView {
                width: parent.width
                pageModel: body.pageModel
            }
        }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        topPadding: Sizing.dw(10, 8)
        bottomPadding: body.showsHint ? 0 : WindowInsets.bottomSafeHeight + Sizing.dw(12, 10)
        CapsuleButton {
            objectName: "addUnitButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Sizing.dw(220, 180)
            height: Sizing.dw(44, 40)
            variant: "gradient"
            text: "添加单元"
            fontSize: Sizing.dw(16, 15)
            onTap: body.pageModel.addUnit()
        }
        BottomHint {
            visible: body.showsHint
            width: parent.width
            text: body.header.bottomText || ""
        }
        Item { visible: body.showsHint; width: 1; height: WindowInsets.bottomSafeHeight }
    }
}
