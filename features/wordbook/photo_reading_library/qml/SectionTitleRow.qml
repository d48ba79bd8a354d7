import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// "我的教材" with its accent bar; with books, the edit action at the right
// ("编辑", "取消" in edit mode) that calls `toggleAction`.
Item {
    id: row
    objectName: "sectionTitleRow"

    property bool hasBooks: false
    property bool editMode: false
    property var toggleAction: null

    implicitHeight: Sizing.dw(44, 38, 44)

    Rectangle {
        id: accent
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(4, 3, 4)
        height: Sizing.dw(16, 14, 16)
        radius: width / 2
        color: Theme.colors.brandOrange
    }
    Text {
        anchors.left: accent.right
        anchors.leftMargin: Sizing.dw(8, 6, 8)
        anchors.verticalCenter: parent.verticalCenter
        text: "我的教材"
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(17, 15, 17)
        font.bold: true
        color: Theme.colors.textTitle
    }
    WordNavTextAction {
        objectName: "libraryEditAction"
        visible: row.hasBooks
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        editing: row.editMode
        label: "编辑"
        fontSize: Sizing.dw(15, 13, 15)
        padding: Sizing.dw(8, 6, 8)
        action: function() { if (typeof row.toggleAction === "function") row.toggleAction() }
    }
}
