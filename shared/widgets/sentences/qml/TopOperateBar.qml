import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The bar above word lists: a title (usually a count), the cover-mode
// switch and a filter menu. The filter's box stays (empty) without filter
// items, so the title and switch do not move; a page's own `filter`
// replaces it.
Item {
    id: bar
    objectName: "topOperateBar"

    property string title
    property font titleFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.landscapeRpx(28) })
    property color titleColor: Theme.colors.textTitle
    property int coverIndex: 0
    property real coverItemWidth: CoverModeMetrics.phoneItemWidth()
    property real coverFontSize: Sizing.isPad ? Sizing.rpx(32) : Sizing.rpx(28)
    // NaN: the middle takes the remaining width.
    property real coverSectionWidth: NaN
    property var filterItems: []
    property int filterIndex: -1
    property Component filter: null
    property real horizontalPadding: 0
    property real verticalPadding: 0

    signal coverSelected(int index)
    signal filterSelected(int index)

    implicitHeight: Math.max(titleRow.height, cover.height, filterSection.height) + 2 * verticalPadding

    Row {
        id: titleRow
        objectName: "operateTitle"
        x: bar.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(10)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.landscapeRpx(7)
            height: Sizing.landscapeRpx(24)
            radius: Sizing.rpx(8)
            color: Theme.colors.brandOrange
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(implicitWidth, Sizing.landscapeRpx(140))
            text: bar.title
            textFormat: Text.PlainText
            font: bar.titleFont
            color: bar.titleColor
        }
    }

    Item {
        id: middle
        readonly property real free: filterSection.x - (titleRow.x + titleRow.width)
        x: isNaN(bar.coverSectionWidth) ? titleRow.x + titleRow.width : titleRow.x + titleRow.width + (free - width) / 2
        width: isNaN(bar.coverSectionWidth) ? Math.max(0, free) : bar.coverSectionWidth
        height: parent.height
        CoverModeButtons {
            id: cover
            anchors.centerIn: parent
            selectedIndex: bar.coverIndex
            itemWidth: bar.coverItemWidth
            fontSize: bar.coverFontSize
            onChanged: function(index) { bar.coverSelected(index) }
        }
    }

    Item {
        id: filterSection
        objectName: "operateFilter"
        x: bar.width - bar.horizontalPadding - width
        anchors.verticalCenter: parent.verticalCenter
        width: bar.filter !== null ? ownFilter.width : Sizing.landscapeRpx(136)
        height: bar.filter !== null ? ownFilter.height : menuLoader.height

        Loader {
            id: ownFilter
            active: bar.filter !== null
            sourceComponent: bar.filter
        }
        Loader {
            id: menuLoader
            anchors.right: parent.right
            active: bar.filter === null && bar.filterItems && bar.filterItems.length > 0
            sourceComponent: WordSelectMenu {
                triggerStyle: "capsule"
                items: bar.filterItems
                selectedIndex: bar.filterIndex
                dropdownHeight: Sizing.landscapeRpx(260)
                onChanged: function(index) { bar.filterSelected(index) }
            }
        }
    }
}
