import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The units of a self-created textbook: the heading with the edit action
// ("编辑" with its glyph, "完成" in edit mode), then the empty view or one
// card per unit.
Column {
    id: list
    objectName: "selfUnitListView"

    property QtObject pageModel: null
    readonly property var header: pageModel ? pageModel.header : ({})
    readonly property bool editShow: header.editShow === true

    spacing: Sizing.dw(12, 10)

    Item {
        objectName: "selfUnitListHeader"
        x: Sizing.dw(16, 14)
        width: list.width - 2 * x
        height: Sizing.dw(32, 28)
        SectionHeading { anchors.verticalCenter: parent.verticalCenter }
        Row {
            objectName: "selfUnitEditToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.dw(4, 3)
            StudyIcon {
                visible: !list.editShow
                anchors.verticalCenter: parent.verticalCenter
                glyph: "edit"
                width: Sizing.dw(16, 14)
                height: width
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: list.editShow ? "完成" : "编辑"
                textFormat: Text.PlainText
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(15, 14)
            }
            TapHandler { onTapped: list.pageModel.toggleEdit() }
        }
    }
    UnitListEmpty { visible: !list.pageModel || list.pageModel.selfUnits.count === 0 }
    Repeater {
        model: list.pageModel ? list.pageModel.selfUnits : null
        SelfUnitCard {
            x: Sizing.dw(16, 14)
            width: list.width - 2 * x
            pageModel: list.pageModel
            unitIndex: model.index
            unitCount: list.pageModel.selfUnits.count
            slideKey: "self_unit_" + model.unitKey
            unitName: model.unitName
            pages: model.pages
            editShow: list.editShow
            editingUnit: list.header.editingUnitIndex
            editingPageUnit: list.header.pageEditingUnitIndex
            editingPage: list.header.pageEditingPageIndex
            deleteAction: function() { list.pageModel.deleteUnit(model.index) }
        }
    }
}
