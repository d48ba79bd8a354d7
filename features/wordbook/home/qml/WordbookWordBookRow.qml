import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The phone row of the word books and export cards on the 347 x 74 canvas,
// centred in a block 90 units high (74 on phones, 83 on tablet landscape);
// positions scale with the canvas's width.
//
// Properties:
//   wordBooksAction: var   function without arguments, or null
//   exportAction: var      function without arguments, or null
//   readonly unitScale: real
Item {
    id: row
    objectName: "wordbookWordBookRow"

    property var wordBooksAction: null
    property var exportAction: null

    readonly property real aspect: 347 / 74
    readonly property real blockHeight: Sizing.dw(90, 74, 83)
    readonly property real unitScale: canvas.width / 347

    implicitWidth: 347
    implicitHeight: blockHeight

    Item {
        id: canvas
        objectName: "phoneStudyCanvas"
        width: Math.min(row.width, row.blockHeight * row.aspect)
        height: width / row.aspect
        x: (row.width - width) / 2
        y: (row.blockHeight - height) / 2

        PhoneStudyCard {
            exportFlag: false
            unitScale: row.unitScale
            tapAction: row.wordBooksAction
        }
        PhoneStudyCard {
            exportFlag: true
            unitScale: row.unitScale
            tapAction: row.exportAction
        }
    }
}
