import QtQuick
import Movra.Core.Sizing

// The unit list of a catalogue textbook: the heading "单元列表", then the
// empty view or one card per unit in one column; a tap on a card calls
// unitTapAction with its index.
Column {
    id: list
    objectName: "unitListView"

    property var units: null
    property var unitTapAction: null

    spacing: Sizing.dw(12, 10)

    SectionHeading { x: Sizing.dw(16, 14) }
    UnitListEmpty { visible: !list.units || list.units.count === 0 }
    Repeater {
        model: list.units
        UnitCard {
            objectName: "unitCard_" + index
            x: Sizing.dw(16, 14)
            width: list.width - 2 * x
            unitName: model.unitName
            tapAction: function() { if (typeof list.unitTapAction === "function") list.unitTapAction(index) }
        }
    }
}
