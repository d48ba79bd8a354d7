import QtQuick
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Shared.Widgets

// The rounded bottom bar of the sentence players: optional `topContent`
// over a row of StudyControlButtons, on the white surface with the top
// corners rounded and a soft shadow; the bottom system inset is kept.
// `alignment`: "spaceBetween", "spaceAround", "spaceEvenly", "start",
// "center" or "end".
Item {
    id: bar

    default property list<Item> buttons
    property real barHeight: NaN
    property Item topContent: null
    property real horizontalInset: 0
    property string alignment: "spaceBetween"
    property real topInset: 0
    property real bottomInset: 0
    property real topLeftRadius: 25
    property real topRightRadius: 25
    property real bottomLeftRadius: 0
    property real bottomRightRadius: 0
    property var shadows: Theme.gradients.bottomBarShadows

    readonly property real rowHeight: isNaN(barHeight) ? row.childrenHeight : barHeight

    implicitHeight: topInset + column.height + bottomInset + WindowInsets.bottomSafeHeight

    DecoratedBox {
        id: background
        objectName: "barBackground"
        y: bar.topInset
        width: bar.width
        height: bar.height - bar.topInset
        color: Theme.colors.surface
        topLeftRadius: bar.topLeftRadius
        topRightRadius: bar.topRightRadius
        bottomLeftRadius: bar.bottomLeftRadius
        bottomRightRadius: bar.bottomRightRadius
        shadows: bar.shadows
    }

    Column {
        id: column
        y: bar.topInset
        width: bar.width

        Item {
            id: topSlot
            width: parent.width
            height: childrenRect.height
            visible: bar.topContent !== null
        }

        Item {
            id: row
            objectName: "buttonRow"
            x: bar.horizontalInset
            width: bar.width - 2 * bar.horizontalInset
            height: bar.rowHeight
            property real childrenWidth: 0
            property real childrenHeight: 0
        }
    }

    function layoutButtons() {
        let total = 0
        let tallest = 0
        for (let i = 0; i < buttons.length; ++i) {
            const b = buttons[i]
            if (b.rowHeight !== undefined)
                b.rowHeight = Qt.binding(() => bar.barHeight)
            total += b.width
            tallest = Math.max(tallest, b.height)
        }
        row.childrenWidth = total
        row.childrenHeight = tallest
        const n = buttons.length
        const free = Math.max(0, row.width - total)
        let x = 0
        let gap = 0
        if (alignment === "spaceBetween") {
            gap = n > 1 ? free / (n - 1) : 0
        } else if (alignment === "spaceAround") {
            gap = n > 0 ? free / n : 0
            x = gap / 2
        } else if (alignment === "spaceEvenly") {
            gap = free / (n + 1)
            x = gap
        } else if (alignment === "center") {
            x = free / 2
        } else if (alignment === "end") {
            x = free
        }
        for (let i = 0; i < n; ++i) {
            const b = buttons[i]
            b.x = x
            b.y = (row.height - b.height) / 2
            x += b.width + gap
        }
    }

    onButtonsChanged: {
        for (let i = 0; i < buttons.length; ++i) {
            const b = buttons[i]
            b.parent = row
            b.widthChanged.connect(layoutButtons)
            b.heightChanged.connect(layoutButtons)
        }
        layoutButtons()
    }
    onTopContentChanged: if (topContent) topContent.parent = topSlot
    onAlignmentChanged: layoutButtons()
    onBarHeightChanged: layoutButtons()
    Connections {
        target: row
        function onWidthChanged() { bar.layoutButtons() }
        function onHeightChanged() { bar.layoutButtons() }
    }
    Component.onCompleted: {
        if (topContent)
            topContent.parent = topSlot
        layoutButtons()
    }
}
