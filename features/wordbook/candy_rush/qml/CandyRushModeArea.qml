import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The clock row and the two mode tabs above the board. Signal
// changed(index): a tab was chosen.
Column {
    id: area
    objectName: "candyRushModeArea"

    property string timeText: "0分0秒"
    property int selectedIndex: 0

    signal changed(int index)

    spacing: Sizing.dw(20, 12, 12)

    CandyTimeContent {
        objectName: "candyRushTime"
        width: area.width
        centred: true
        timeText: area.timeText
        topSpace: Sizing.dw(20, 12, 12)
        fontSize: Sizing.dw(24, 16, 18)
        iconWidth: Sizing.dw(28, 18, 20)
        iconHeight: iconWidth
    }
    // The bar spans the window; its margins leave the area's width.
    SubsectionTabsBar {
        objectName: "candyRushTabs"
        x: -horizontalMargin
        width: Sizing.windowWidth
        horizontalMargin: Math.max(0, (Sizing.windowWidth - area.width) / 2)
        labels: ["展示英文", "听力训练"]
        selectedIndex: area.selectedIndex
        fontSize: Sizing.dw(24, 15, 17)
        barHeight: Sizing.dw(56, 36, 40)
        onChanged: function(index) { area.changed(index) }
    }
}
