import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The side list of words or units: a titled header, then one row per item.
// A tap on row i reports `selected(i)` and then calls `closeRoute(i)`
// (the drawer's or popup's close, given by its host).
// Properties: items, labelOf (item => text; default the item's `name`, or
// the item itself as text), selectedIndex (outside the list: no row),
// title, showPlayIcon, closeRoute.
Item {
    id: list
    objectName: "leftPlayWordsList"

    property var items: []
    property var labelOf: null
    property int selectedIndex: -1
    property string title
    property bool showPlayIcon: false
    property var closeRoute: null

    signal selected(int index)

    function labelAt(i) {
        const item = items[i]
        if (typeof labelOf === "function")
            return String(labelOf(item) ?? "")
        if (item !== null && typeof item === "object")
            return item.name !== undefined && item.name !== null ? String(item.name) : ""
        return item === undefined || item === null ? "" : String(item)
    }
    function choose(i) {
        selected(i)
        if (typeof closeRoute === "function")
            closeRoute(i)
    }

    Column {
        id: header
        objectName: "leftListHeader"
        width: list.width
        Item {
            width: parent.width
            height: Sizing.calcWidth(100)
            Text {
                objectName: "leftListTitle"
                anchors.centerIn: parent
                text: list.title
                textFormat: Text.PlainText
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(32)
                font.weight: Font.Medium
                lineHeightMode: Text.FixedHeight
                lineHeight: 40
            }
        }
        Rectangle {
            width: parent.width
            height: Sizing.calcWidth(12)
            color: Theme.colors.pageBackground
        }
    }

    ListView {
        objectName: "leftListRows"
        y: header.height
        width: list.width
        height: Math.max(0, list.height - header.height)
        clip: true
        model: list.items ? list.items.length : 0
        delegate: Rectangle {
            id: row
            required property int index
            readonly property bool isSelected: index === list.selectedIndex
            objectName: "leftListRow" + index
            width: ListView.view.width
            height: Sizing.rpx(80)
            color: isSelected ? Theme.primary : Theme.colors.surface

            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, row.width - 2 * Sizing.rpx(80))
                spacing: Sizing.rpx(10)
                AppImage {
                    objectName: "leftListPlayIcon"
                    visible: row.isSelected && list.showPlayIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? Sizing.calcWidth(48) : 0
                    height: Sizing.calcWidth(48)
                    imageWidth: Sizing.calcWidth(48)
                    imageHeight: Sizing.calcWidth(48)
                    fit: "contain"
                    asset: "assets/image/word-book/walkman/play.png"
                }
                Text {
                    objectName: "leftListLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, row.width - 2 * Sizing.rpx(80)
                                    - (row.isSelected && list.showPlayIcon ? Sizing.calcWidth(48) + Sizing.rpx(10) : 0))
                    text: list.labelAt(row.index)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: row.isSelected ? Theme.onPrimary : Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(34)
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: Theme.dividerColor
            }
            TapHandler { onTapped: list.choose(row.index) }
        }
    }
}
