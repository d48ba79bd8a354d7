import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The exercise entries of the portrait layouts. Phones: one sideways
// scrolling row, every tile 54 units wide (never below 54 logical pixels)
// with 12 units after it. Tablet portrait: one row spread over the width,
// the first tile at the left edge and the last at the right edge.
//
// Properties:
//   openExercise: var   function(id), or null
Item {
    id: section
    objectName: "wordbookExerciseSection"

    property var openExercise: null

    readonly property bool phone: Sizing.isPhonePortrait
    readonly property real phoneTileWidth: Math.max(54, Sizing.dw(54, 54))
    readonly property real phoneGap: Sizing.dw(12, 12)

    implicitWidth: 744
    implicitHeight: phone ? phoneRow.contentHeight : spread.implicitHeight

    Flickable {
        id: phoneRow
        objectName: "exercisePhoneRow"
        visible: section.phone
        anchors.fill: parent
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: phoneTiles.implicitWidth
        contentHeight: phoneTiles.implicitHeight
        clip: true

        Row {
            id: phoneTiles
            Repeater {
                model: section.phone ? WordbookExercises.items : []
                Item {
                    width: section.phoneTileWidth + section.phoneGap
                    height: tile.implicitHeight
                    implicitWidth: width
                    implicitHeight: height
                    WordbookExerciseTile {
                        id: tile
                        width: section.phoneTileWidth
                        tileWidth: section.phoneTileWidth
                        item: modelData
                        tapAction: section.openExercise
                    }
                }
            }
        }
    }

    // Tiles take their natural width (the icon box; the labels are narrower).
    Row {
        id: spread
        objectName: "exerciseSpreadRow"
        visible: !section.phone
        readonly property real tileWidth: Sizing.dw(90, 54, 80)
        readonly property int count: WordbookExercises.items.length
        spacing: Math.max(0, (section.width - count * tileWidth) / Math.max(1, count - 1))

        Repeater {
            model: section.phone ? [] : WordbookExercises.items
            WordbookExerciseTile {
                item: modelData
                tapAction: section.openExercise
            }
        }
    }
}
