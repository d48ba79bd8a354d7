import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The themes as tiles: 3 columns on phones, 4 on tablets, 90 rpx high,
// 64 rpx between rows; as tall as its rows, not scrolling.
AdaptiveGrid {
    id: grid
    objectName: "themeSelectGrid"

    property var themes: []
    property int selectedIndex: 0
    property var selectAction: null

    phoneColumns: 3
    portraitColumns: 4
    landscapeColumns: 4
    itemCount: themes.length
    mainAxisExtent: Sizing.rpx(90)
    mainAxisSpacing: Sizing.rpx(64)
    crossAxisSpacing: 0
    leftInset: Sizing.windowWidth * 0.05
    rightInset: Sizing.windowWidth * 0.05
    topInset: 0
    bottomInset: 0
    shrinkWrap: true
    delegate: Component {
        ThemeSelectItem {
            required property int index
            objectName: "themeSelectItem_" + index
            label: grid.themes[index] ? grid.themes[index].label : ""
            selected: index === grid.selectedIndex
            tapAction: function() { if (typeof grid.selectAction === "function") grid.selectAction(index) }
        }
    }
}
