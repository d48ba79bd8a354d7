import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The rounded card of the plan page's columns: its children stacked with
// the inner insets.
Rectangle {
    id: card
    objectName: "planCardContainer"

    default property alias content: column.data
    property real inset: Sizing.dw(16, 12, 16)
    property real spacing: Sizing.dw(16, 12, 16)

    implicitHeight: column.implicitHeight + 2 * inset
    radius: Sizing.dw(16, 12, 16)
    color: Theme.colors.surface

    Column {
        id: column
        x: card.inset
        y: card.inset
        width: card.width - 2 * card.inset
        spacing: card.spacing
    }
}
