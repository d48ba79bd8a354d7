import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The pages of unit `unitIndex` inside its edit-mode card: nothing without
// pages, otherwise a panel with one row per page: the timeline mark, the
// name (or its field while edited) and the move buttons, dimmed at the
// ends but still sending.
Rectangle {
    id: panel
    objectName: "selfPageView_" + unitIndex

    property QtObject pageModel: null
    property int unitIndex: 0
    property var pages: []
    property int editingUnit: -1
    property int editingPage: -1

    visible: pages.length > 0
    height: visible ? rows.height + 2 * Sizing.dw(8, 6) : 0
    radius: Sizing.dw(10, 8)
    color: Theme.colors.pageBackground

    Column {
        id: rows
        y: Sizing.dw(8, 6)
        width: parent.width
        Repeater {
            model: panel.pages.length
            Item {
                id: row
                objectName: "selfPageRow_" + panel.unitIndex + "_" + index
                readonly property var page: panel.pages[index]
                readonly property bool editing: panel.editingUnit === panel.unitIndex && panel.editingPage === index
                width: rows.width
                height: Sizing.dw(44, 40)

                Rectangle {
                    id: dot
                    x: Sizing.dw(14, 12)
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.dw(8, 7)
                    height: width
                    radius: width / 2
                    color: Theme.colors.brandOrange
                }
                Rectangle {
                    objectName: "selfPageTimeline"
                    visible: index < panel.pages.length - 1
                    x: dot.x + dot.width / 2 - width / 2
                    y: dot.y + dot.height
                    width: 1
                    height: row.height - dot.height
                    color: Theme.colors.borderLight
                }
                Loader {
                    anchors.left: dot.right
                    anchors.leftMargin: Sizing.dw(10, 8)
                    anchors.right: moves.left
                    anchors.rightMargin: Sizing.dw(8, 6)
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: row.editing ? pageField : pageName
                }
                Component {
                    id: pageField
                    SelfNameEditField {
                        objectName: "selfPageNameField"
                        initialName: row.page.pageName
                        commitAction: function(text) { panel.pageModel.commitPageName(text) }
                    }
                }
                Component {
                    id: pageName
                    Row {
                        spacing: Sizing.dw(6, 4)
                        EnText {
                            objectName: "selfPageName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.parent.width - glyph.width - parent.spacing)
                            text: row.page.pageName
                            elide: Text.ElideRight
                            color: Theme.colors.textPrimary
                            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(14, 13) })
                        }
                        StudyIcon {
                            id: glyph
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "edit"
                            width: Sizing.dw(16, 14)
                            height: width
                        }
                        TapHandler { onTapped: panel.pageModel.startEditPage(panel.unitIndex, index) }
                    }
                }
                Row {
                    id: moves
                    anchors.right: parent.right
                    anchors.rightMargin: Sizing.dw(10, 8)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.dw(8, 6)
                    MoveUpIconButton {
                        objectName: "pageMoveUp_" + panel.unitIndex + "_" + index
                        moveEnabled: index !== 0
                        action: function() { panel.pageModel.movePage(panel.unitIndex, index, 1) }
                    }
                    MoveDownIconButton {
                        objectName: "pageMoveDown_" + panel.unitIndex + "_" + index
                        moveEnabled: index !== panel.pages.length - 1
                        action: function() { panel.pageModel.movePage(panel.unitIndex, index, 2) }
                    }
                }
            }
        }
    }
}
