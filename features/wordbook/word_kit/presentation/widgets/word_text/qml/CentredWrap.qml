import QtQuick
import Movra.Features.Wordbook.WordKit

// Items of a Repeater in rows that wrap at the width, each row centred.
// Properties: model, delegate, spacing (in a row), runSpacing (between
// rows). Its height is the rows'.
Item {
    id: wrap

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property real spacing: 0
    property real runSpacing: 0
    readonly property alias count: repeater.count
    property real layoutHeight: 0

    function itemAt(index) { return repeater.itemAt(index) }
    function relayout() { Qt.callLater(wrap.placeItems) }
    function placeItems() {
        const sizes = []
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            sizes.push(Qt.size(item ? item.implicitWidth : 0, item ? item.implicitHeight : 0))
        }
        const layout = SpellRules.wrap(sizes, wrap.width, wrap.spacing, wrap.runSpacing)
        for (let k = 0; k < repeater.count; ++k) {
            const placed = repeater.itemAt(k)
            if (!placed)
                continue
            placed.x = layout.positions[k].x
            placed.y = layout.positions[k].y
            placed.width = placed.implicitWidth
            placed.height = placed.implicitHeight
        }
        wrap.layoutHeight = layout.height
    }

    implicitHeight: layoutHeight
    onWidthChanged: relayout()
    onSpacingChanged: relayout()
    onRunSpacingChanged: relayout()

    Repeater {
        id: repeater
        onItemAdded: function(index, item) {
            item.implicitWidthChanged.connect(wrap.relayout)
            item.implicitHeightChanged.connect(wrap.relayout)
            wrap.relayout()
        }
        onItemRemoved: wrap.relayout()
    }
}
