import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Reading

// The grade sheet: "请选择年级阶段" with "选择", then the grade groups (their
// picture headers and options three per row) in a box of 80 % of the
// window's height. It follows the controller's state while open; a tap
// moves the cursor, "选择" closes the sheet with true (the opener commits).
ReadingGradeSheetFrame {
    id: sheet
    objectName: "gradeSelectSheet"

    readonly property var tab: tabModel.state.hasValue ? tabModel.state.value : null
    readonly property var groups: tab ? tab.gradeList : []

    dismissAction: function() { dialog.dismiss() }

    ReadingTabModel { id: tabModel }

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, confirm.height)
        visible: sheet.tab !== null
        Text {
            id: title
            anchors.left: parent.left
            anchors.right: confirm.left
            anchors.verticalCenter: parent.verticalCenter
            text: "请选择年级阶段"
            elide: Text.ElideRight
            color: Theme.colors.textPrimary
            font.pixelSize: Sizing.dw(18, 16, 18)
            font.bold: true
        }
        ReadingGradeConfirmButton {
            id: confirm
            anchors.right: parent.right
            confirmAction: function() { dialog.close(true) }
        }
    }

    Item {
        width: parent.width
        height: sheet.tab !== null ? Sizing.windowHeight * 0.8 : 0

        ReadingGradeEmpty {
            anchors.fill: parent
            visible: sheet.groups.length === 0
            text: "暂无年级数据"
        }
        Flickable {
            anchors.fill: parent
            visible: sheet.groups.length > 0
            contentHeight: sections.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: sections
                width: parent.width
                spacing: Sizing.rpx(24)
                Repeater {
                    model: sheet.groups
                    Column {
                        id: group
                        required property var modelData
                        required property int index
                        width: sections.width
                        spacing: Sizing.rpx(16)
                        Row {
                            spacing: Sizing.rpx(20)
                            AppImage {
                                visible: (group.modelData.iconImg || "") !== ""
                                url: group.modelData.iconImg || ""
                                imageWidth: Sizing.landscapeRpx(64)
                                imageHeight: Sizing.landscapeRpx(64)
                            }
                            AppImage {
                                visible: (group.modelData.textImg || "") !== ""
                                url: group.modelData.textImg || ""
                                imageWidth: Sizing.landscapeRpx(70)
                                imageHeight: Sizing.landscapeRpx(38)
                            }
                        }
                        Flow {
                            width: group.width
                            spacing: 0
                            Repeater {
                                model: group.modelData.list || []
                                Item {
                                    id: cell
                                    required property var modelData
                                    required property int index
                                    width: group.width * 0.33
                                    height: option.height + Sizing.rpx(16)
                                    ReadingGradeOption {
                                        id: option
                                        width: cell.width * 0.9
                                        label: cell.modelData.value || ""
                                        highlighted: sheet.tab.gradeIndex === group.index
                                                     && sheet.tab.gradeItemIndex === cell.index
                                        tapAction: function() { tabModel.chooseGrade(group.index, cell.index) }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
