import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One filter of the heat map: the title, the selected option's label (the
// first option's when the value matches none) and the arrow, which points
// up while the menu is open. Options are [{ id, name }].
WordSelectMenu {
    id: filter

    property string title: ""
    property var options: []
    property int value: 0
    property bool menuIsOpen: false
    signal optionChosen(int id)

    readonly property int valueIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].id === value)
                return i
        return 0
    }

    readonly property string valueLabel: options.length > 0 ? options[valueIndex].name : ""

    items: options.map(function(option) { return option.name })
    selectedIndex: valueIndex
    triggerStyle: "transparent"
    // The trigger's own row: title, label, gaps and the arrow.
    buttonWidth: titleMetrics.advanceWidth + labelMetrics.advanceWidth + 2 * 2 + 12
    dropdownWidth: Sizing.landscapeRpx(186)
    dropdownHeight: Sizing.rpx(80) + items.length * itemHeight
    onMenuStateChanged: function(open) { filter.menuIsOpen = open }
    // The option already chosen reloads as well.
    onChanged: function(index) {
        if (index >= 0 && index < options.length)
            filter.optionChosen(options[index].id)
    }
    TextMetrics {
        id: titleMetrics
        font.family: Theme.fontFamily
        font.pixelSize: filter.buttonFontSize
        text: filter.title
    }
    TextMetrics {
        id: labelMetrics
        font.family: Theme.fontFamily
        font.pixelSize: filter.buttonFontSize
        text: filter.valueLabel
    }
    trigger: Component {
        Row {
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: filter.title
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: filter.buttonFontSize
                color: Theme.colors.textTitle
            }
            Text {
                objectName: "filterSelectedLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: filter.valueLabel
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: filter.buttonFontSize
                color: Theme.primary
            }
            AppImage {
                objectName: "filterArrow"
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                imageWidth: 12
                imageHeight: 12
                fit: "contain"
                asset: "assets/image/word-book/index/grey-" + (filter.menuIsOpen ? "top" : "bottom") + "-arrow.png"
            }
        }
    }
}
