import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// One unit of the unit list editor: its name as a one-line input (half the
// row, saved when it loses the focus, read-only while saving), the move
// buttons 40 rpx apart, each enabled only where its move is possible, and
// the delete action uncovered by sliding the row aside (a fifth of it).
// Its parts are named after it: "-name", "-up", "-down", "-delete".
SlidableRow {
    id: unitRow

    property string courseName
    property bool canMoveUp: false
    property bool canMoveDown: false
    property bool saving: false
    property int maxLength: 10
    // name => text to show; called on focus loss.
    property var saveAction: null
    property var moveUpAction: null
    property var moveDownAction: null
    property var deleteAction: null

    readonly property real padding: Sizing.rpx(24)
    readonly property alias nameText: nameInput.text

    actionWidth: width / 5

    onCourseNameChanged: nameInput.text = courseName

    background: Component {
        Item {
            Rectangle {
                objectName: unitRow.objectName + "-delete"
                anchors.right: parent.right
                width: unitRow.actionWidth
                height: parent.height
                radius: Sizing.rpx(16)
                color: Theme.colors.wrongRed
                AppImage {
                    anchors.centerIn: parent
                    width: Sizing.rpx(44)
                    height: Sizing.rpx(44)
                    imageWidth: width
                    imageHeight: height
                    fit: "contain"
                    asset: "assets/image/word-book/delete_icon.png"
                }
                TapHandler {
                    onTapped: {
                        unitRow.close()
                        if (typeof unitRow.deleteAction === "function")
                            unitRow.deleteAction()
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: unitRow.objectName + "-card"
        width: unitRow.width
        height: Sizing.rpx(110)
        radius: Sizing.rpx(16)
        color: Theme.colors.surface

        TextInput {
            id: nameInput
            objectName: unitRow.objectName + "-name"
            x: unitRow.padding
            width: unitRow.width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: unitRow.courseName
            maximumLength: unitRow.maxLength
            readOnly: unitRow.saving
            clip: true
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(32)
            color: Theme.colors.textTitle
            selectByMouse: true
            onAccepted: focus = false
            onActiveFocusChanged: {
                if (!activeFocus && typeof unitRow.saveAction === "function")
                    text = unitRow.saveAction(text)
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: unitRow.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(40)
            MoveUpIconButton {
                objectName: unitRow.objectName + "-up"
                moveEnabled: unitRow.canMoveUp
                action: unitRow.canMoveUp ? unitRow.moveUpAction : null
            }
            MoveDownIconButton {
                objectName: unitRow.objectName + "-down"
                moveEnabled: unitRow.canMoveDown
                action: unitRow.canMoveDown ? unitRow.moveDownAction : null
            }
        }
    }
}
