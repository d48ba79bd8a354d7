import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The exercise entries of the tablet landscape layout: rows of three in
// list order ([7, 1, 9], [10, 5, 13]), each tile one third of its row (a
// short row is filled up with empty thirds), rows 12 units apart (10 on
// phones), on a white rounded panel inside a 70 % opaque white rounded
// card with a thin white border.
//
// Properties:
//   openExercise: var   function(id), or null
Item {
    id: grid
    objectName: "wordbookExerciseGrid"

    property var openExercise: null

    readonly property real padding: Sizing.dw(12, 10, 12)

    implicitWidth: 408
    implicitHeight: panel.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: Sizing.dw(20, 12, 20)
        color: Qt.rgba(1, 1, 1, 0.7)
        border.width: 1
        border.color: Theme.colors.white
    }

    Rectangle {
        id: panel
        x: grid.padding
        y: grid.padding
        width: grid.width - 2 * grid.padding
        height: rows.implicitHeight + 2 * grid.padding
        radius: Sizing.dw(16, 10, 16)
        color: Theme.colors.white

        Column {
            id: rows
            x: 0
            y: grid.padding
            width: panel.width
            spacing: Sizing.dw(12, 10, 12)

            Repeater {
                model: WordbookExercises.rows(3)
                Row {
                    objectName: "exerciseGridRow"
                    width: rows.width
                    readonly property var cells: modelData
                    Repeater {
                        model: parent.cells
                        Item {
                            width: rows.width / 3
                            height: cell.implicitHeight
                            GridTile {
                                id: cell
                                visible: modelData !== null
                                width: parent.width
                                item: modelData
                                tapAction: grid.openExercise
                            }
                        }
                    }
                }
            }
        }
    }
}
