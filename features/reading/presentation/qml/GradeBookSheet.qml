import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Reading

// The textbook sheet: the host's picture, the "change" picture and (not on
// phones) its line, with "选择"; then the grade's textbook kinds, two per
// row on phones and three on tablets, in a box of 80 % of the window's
// height. It follows the controller's state while open; a tap moves the
// cursor, "选择" closes the sheet with true (the opener commits).
ReadingGradeSheetFrame {
    id: sheet
    objectName: "gradeBookSheet"

    readonly property var tab: tabModel.state.hasValue ? tabModel.state.value : null
    readonly property var kinds: tab ? tab.gradeBookList : []
    readonly property real cellShare: Sizing.isPhonePortrait ? 0.5 : 0.33

    dismissAction: function() { dialog.dismiss() }

    ReadingTabModel { id: tabModel }

    Item {
        width: parent.width
        height: Math.max(header.height, confirm.height)
        visible: sheet.tab !== null
        Row {
            id: header
            anchors.left: parent.left
            anchors.right: confirm.left
            anchors.bottom: parent.bottom
            spacing: Sizing.rpx(16)
            AppImage {
                objectName: "gradeBookPicture"
                visible: tabModel.gradeBookPictureUrl !== ""
                anchors.bottom: parent.bottom
                url: tabModel.gradeBookPictureUrl
                imageWidth: Sizing.calcWidth(112)
                imageHeight: Sizing.calcWidth(112)
                fit: "cover"
            }
            Image {
                anchors.bottom: parent.bottom
                width: Sizing.landscapeRpx(280)
                height: Sizing.landscapeRpx(80)
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/image/word-book/learn-sentences/change.png"
            }
            Text {
                objectName: "gradeBookHint"
                visible: !Sizing.isPhonePortrait
                anchors.bottom: parent.bottom
                width: Math.max(0, header.width - x)
                text: "还原课后词表，确保与学校同步"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.colors.textSecondary
                font.pixelSize: Sizing.dw(14, 12, 14)
            }
        }
        ReadingGradeConfirmButton {
            id: confirm
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            confirmAction: function() { dialog.close(true) }
        }
    }

    Item {
        width: parent.width
        height: sheet.tab !== null ? Sizing.windowHeight * 0.8 : 0

        ReadingGradeEmpty {
            anchors.fill: parent
            visible: sheet.kinds.length === 0
            text: "暂无数据"
        }
        Flickable {
            anchors.fill: parent
            visible: sheet.kinds.length > 0
            contentHeight: flow.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Flow {
                id: flow
                width: parent.width
                Repeater {
                    model: sheet.kinds
                    Item {
                        id: cell
                        required property var modelData
                        required property int index
                        width: flow.width * sheet.cellShare
                        height: option.height + Sizing.rpx(16)
                        ReadingGradeOption {
                            id: option
                            width: cell.width * 0.95
                            english: true
                            label: cell.modelData.name || ""
                            highlighted: sheet.tab.bookGradeIndex === cell.index
                            tapAction: function() { tabModel.chooseGradeBook(cell.index) }
                        }
                    }
                }
            }
        }
    }
}
