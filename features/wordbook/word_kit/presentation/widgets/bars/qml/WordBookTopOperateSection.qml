import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The top section of wordbook lists on TopOperateBar: "单词数：" and the
// count, the cover-mode switch and an optional filter at the right end.
// Properties: wordCount, coverIndex (0 to 2), widthFactor, filter
// (Component; none leaves the filter part empty).
// Signal coverChanged(index).
TopOperateBar {
    id: section
    objectName: "wordBookTopOperateSection"

    property int wordCount: 0
    property real widthFactor: 1

    signal coverChanged(int index)

    title: "单词数：" + wordCount
    titleColor: Theme.colors.textSecondary
    titleFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.landscapeRpx(Theme.metrics.v(32, 36)) })
    coverItemWidth: Sizing.isPad ? CoverModeMetrics.widthFor(Sizing.windowWidth * 0.9 * widthFactor)
                                 : CoverModeMetrics.phoneItemWidth()
    filterItems: []
    horizontalPadding: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03) + Sizing.rpx(10)
    verticalPadding: Sizing.rpx(30)
    onCoverSelected: function(index) { section.coverChanged(index) }
}
