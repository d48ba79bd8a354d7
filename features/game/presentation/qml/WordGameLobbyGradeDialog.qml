import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The grade choice: one chip per grade on the board, the selected one (or
// the current grade while none is selected) highlighted, the note and the
// confirm button. The confirm changes the grade through the page and
// closes the dialog once it changed; a failure leaves it open.
Item {
    id: gradeDialog
    objectName: "wordGameLobbyGradeDialog"

    // The WordGameLobbyPageModel.
    property QtObject model: null
    property var currentGrade: null
    // [{id, name}]
    property var grades: []
    property var selectedGrade: null

    readonly property var highlighted: selectedGrade !== null && selectedGrade !== undefined ? selectedGrade : currentGrade
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property real boardWidth: Math.min(Sizing.windowWidth * 0.86, 560)

    anchors.fill: parent

    Item {
        anchors.centerIn: parent
        width: gradeDialog.boardWidth
        height: board.height + Sizing.rpx(60) + confirm.height

        // The board grows with its chips; its corners and title tab keep their shape.
        BorderImage {
            id: board
            width: parent.width
            height: Math.max(width * 0.5, note.y + note.height + 40)
            source: "qrc:/assets/image/game/candy/model.png"
            border { left: 60; right: 60; top: 60; bottom: 60 }
        }
        Flow {
            id: chips
            objectName: "wordGameLobbyGradeChips"
            x: board.width * 0.08
            y: 36
            width: board.width * 0.84
            spacing: 10
            Repeater {
                model: gradeDialog.grades
                Rectangle {
                    objectName: "wordGameLobbyGradeChip" + index
                    readonly property bool active: modelData.id === gradeDialog.highlighted
                    width: (chips.width - 2 * chips.spacing) / 3
                    height: 38
                    radius: 19
                    color: active ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(1, 1, 1, 0.7)
                    border.width: 2
                    border.color: active ? Theme.gradients.gradeSlotColors.active : Theme.gradients.gradeSlotColors.outline
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.name || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: parent.active ? Theme.gradients.gradeSlotColors.active : Theme.gradients.gradeSlotColors.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textStyles.dialogBody.size
                        font.weight: parent.active ? Font.Bold : Font.Normal
                    }
                    TapHandler {
                        gesturePolicy: TapHandler.WithinBounds
                        onTapped: gradeDialog.selectedGrade = modelData.id
                    }
                }
            }
        }
        Text {
            id: note
            x: chips.x
            y: chips.y + chips.height + Sizing.rpx(30)
            width: chips.width
            text: "段位将根据年级独立计算展示，请根据实际情况选择!"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.gradients.gradeSlotColors.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.dialogBody.size
        }
        Image {
            id: confirm
            objectName: "wordGameLobbyGradeConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            y: board.height + Sizing.rpx(40)
            width: Math.min(gradeDialog.boardWidth * 0.5, 240)
            height: width / 3
            source: "qrc:/assets/image/game/candy/model_btn.png"
            sourceSize: Qt.size(300, 100)
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds
                onTapped: {
                    if (!gradeDialog.model)
                        return
                    const handle = gradeDialog.dialogHandle
                    gradeDialog.model.confirmGrade(gradeDialog.selectedGrade, function() {
                        if (handle)
                            handle.close()
                    })
                }
            }
        }
    }
}
