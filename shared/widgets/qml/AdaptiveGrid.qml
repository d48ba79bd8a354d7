import QtQuick
import Movra.Core.Sizing

// A grid whose column count and cell aspect ratio (width / height) follow
// the window layout mode; one column is a list with `mainAxisSpacing`
// between the items. `delegate` is built with `index` (a required property)
// and sized to its cell. `mainAxisExtent` (when above 0) fixes the cell
// height. With `shrinkWrap` the grid is as tall as its items and does not
// scroll (for grids inside other scrolling content).
Item {
    id: grid

    property int phoneColumns: 1
    property int portraitColumns: 1
    property int landscapeColumns: portraitColumns
    property int itemCount: 0
    property Component delegate: null
    property real phoneAspectRatio: 1
    property real portraitAspectRatio: 1
    property real landscapeAspectRatio: portraitAspectRatio
    property real mainAxisExtent: 0
    property real mainAxisSpacing: 0
    property real crossAxisSpacing: 0
    property real leftInset: 12
    property real topInset: 12
    property real rightInset: 12
    property real bottomInset: 12
    property bool shrinkWrap: false
    property bool interactive: !shrinkWrap
    // 0 phone, 1 tablet portrait, 2 tablet landscape.
    property int layoutMode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0

    readonly property int columns: Math.max(1, layoutMode === 0 ? phoneColumns
                                               : layoutMode === 1 ? portraitColumns : landscapeColumns)
    readonly property real aspectRatio: (layoutMode === 0 ? phoneAspectRatio
                                         : layoutMode === 1 ? portraitAspectRatio : landscapeAspectRatio) || 1
    readonly property real usableWidth: Math.max(0, width - leftInset - rightInset)
    readonly property real cellWidth: columns === 1 ? usableWidth
                                      : Math.max(0, (usableWidth - crossAxisSpacing * (columns - 1)) / columns)
    readonly property real cellHeight: mainAxisExtent > 0 ? mainAxisExtent : cellWidth / aspectRatio
    // The grid form holds its columns and their gaps, plus a pixel of slack:
    // the view counts its columns by dividing, and a rounding just under the
    // full count would drop one.
    readonly property real gridFormWidth: usableWidth + crossAxisSpacing + 1
    readonly property Item view: loader.item
    // The grid form's last row has no gap after it.
    readonly property real contentHeight: view ? view.contentHeight + topInset + bottomInset
                                                 - (columns > 1 && itemCount > 0 ? mainAxisSpacing : 0) : 0

    implicitHeight: shrinkWrap ? contentHeight : 0

    component Cell: Item {
        id: cell
        required property int index
        property Item content: null
        Component.onCompleted: {
            if (grid.delegate)
                content = grid.delegate.createObject(cell, {
                    index: cell.index,
                    width: Qt.binding(() => grid.cellWidth),
                    height: Qt.binding(() => grid.columns === 1 ? (cell.content ? cell.content.implicitHeight : 0)
                                                                : grid.cellHeight)
                })
        }
    }

    Component {
        id: listForm
        ListView {
            objectName: "adaptiveList"
            model: grid.itemCount
            spacing: grid.mainAxisSpacing
            interactive: grid.interactive
            topMargin: grid.topInset
            bottomMargin: grid.bottomInset
            clip: !grid.shrinkWrap
            delegate: Cell {
                width: grid.cellWidth
                height: content ? content.height : 0
            }
        }
    }

    Component {
        id: gridForm
        GridView {
            objectName: "adaptiveGridView"
            model: grid.itemCount
            interactive: grid.interactive
            topMargin: grid.topInset
            bottomMargin: grid.bottomInset
            clip: !grid.shrinkWrap
            // A cell holds its item and the gaps after it.
            cellWidth: grid.cellWidth + grid.crossAxisSpacing
            cellHeight: grid.cellHeight + grid.mainAxisSpacing
            width: grid.gridFormWidth
            delegate: Cell {
                width: grid.cellWidth
                height: grid.cellHeight
            }
        }
    }

    AdaptiveOrientationTransition {
        anchors.fill: parent
        mode: grid.layoutMode

        Loader {
            id: loader
            x: grid.leftInset
            width: grid.columns === 1 ? grid.usableWidth : grid.gridFormWidth
            height: parent.height
            sourceComponent: grid.columns === 1 ? listForm : gridForm
        }
    }
}
