import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.VocabularyPdfExport

// One filter with options: its trigger opens a card of the option names
// (80 % of the filter's width, right-aligned under it, further left but on
// the phone, kept in the window). Every open and close reports the filter's
// index (`openClose`); a pick reports the index and the option's key
// (`select`). `value` is the key shown as selected; it follows contentKey.
WordSelectMenu {
    id: dropdown
    objectName: "pdfFilterDropdown" + filterIndex

    property var filter: ({})
    property int filterIndex: 0
    property real filterWidth: 0
    property real fontSize: Sizing.rpx(27)
    property var openClose: null
    property var select: null
    property var value: filter.contentKey

    readonly property var options: filter.options || []
    readonly property var keys: options.map(function(option) { return option.key })

    FontMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: dropdown.fontSize
    }

    triggerStyle: "transparent"
    trigger: Component {
        PdfFilterTrigger {
            width: dropdown.filterWidth
            filter: dropdown.filter
            fontSize: dropdown.fontSize
        }
    }
    buttonWidth: filterWidth
    buttonHeight: Math.max(metrics.height, Sizing.calcWidth(28)) + 2 * Sizing.rpx(20)
    items: options.map(function(option) { return option.name || "" })
    selectedIndex: keys.indexOf(value)
    menuLook: "card"
    dropdownWidth: filterWidth * 0.8
    dropdownHeight: options.length * itemHeight
    dropdownShift: Sizing.isPad ? Sizing.rpx(36) : 0
    windowMargin: 0
    itemHeight: Sizing.rpx(80)
    itemFontSize: Sizing.rpx(27)
    itemColor: Theme.colors.textPrimary
    selectedItemColor: Theme.colors.brandOrange

    onMenuStateChanged: function(open) {
        if (dropdown.openClose)
            dropdown.openClose(dropdown.filterIndex)
    }
    onChanged: function(index) {
        const key = index >= 0 && index < dropdown.keys.length ? dropdown.keys[index] : undefined
        if (key === undefined || key === null || !dropdown.select)
            return
        dropdown.select(dropdown.filterIndex, key)
    }
}
