import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// One word of the unit word editor: a card that slides aside to uncover its
// delete action (a fifth of the card; a tap deletes at once), the word and
// each meaning on a line of its own on the left, the move buttons on the
// right, each enabled only where its move is possible.
// Its parts are named after it: "-up", "-down", "-delete".
// Properties: word, meanings, canMoveUp, canMoveDown, moveUpAction,
// moveDownAction, deleteAction.
SlidableRow {
    id: editRow

    property string word
    property var meanings: []
    property bool canMoveUp: false
    property bool canMoveDown: false
    property var moveUpAction: null
    property var moveDownAction: null
    property var deleteAction: null

    readonly property real padding: Sizing.rpx(24)
    readonly property real innerWidth: width - 2 * padding
    readonly property real leftWidth: Math.min(innerWidth * 0.8, innerWidth - Sizing.rpx(128))

    actionWidth: width / 5

    background: Component {
        Item {
            Rectangle {
                objectName: editRow.objectName + "-delete"
                anchors.right: parent.right
                width: editRow.actionWidth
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
                        editRow.close()
                        if (typeof editRow.deleteAction === "function")
                            editRow.deleteAction()
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "editWordCard"
        width: editRow.width
        height: Math.max(Sizing.rpx(120), texts.implicitHeight + 2 * editRow.padding)
        radius: Sizing.rpx(16)
        color: Theme.colors.surface

        Column {
            id: texts
            x: editRow.padding
            width: editRow.leftWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(6)
            EnText {
                objectName: "editWordName"
                width: Math.min(implicitWidth, editRow.leftWidth / 2)
                text: editRow.word
                elide: Text.ElideRight
                maximumLineCount: 1
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(34), weight: Font.DemiBold })
                color: Theme.colors.textTitle
            }
            Repeater {
                model: editRow.meanings || []
                Text {
                    required property var modelData
                    width: editRow.leftWidth
                    text: String(modelData)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(26)
                    color: Theme.colors.textHint
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: editRow.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.rpx(20)
            MoveUpIconButton {
                objectName: editRow.objectName + "-up"
                moveEnabled: editRow.canMoveUp
                action: editRow.canMoveUp ? editRow.moveUpAction : null
            }
            MoveDownIconButton {
                objectName: editRow.objectName + "-down"
                moveEnabled: editRow.canMoveDown
                action: editRow.canMoveDown ? editRow.moveDownAction : null
            }
        }
    }
}
