import QtQuick
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Features.Wordbook.SeriesOfWords

// The list's bottom bar: "继续生成" centred in 300 rpx above the bottom
// safe inset.
Item {
    id: bar
    objectName: "seriesListBottomBar"

    property var tapAction: null

    height: Sizing.rpx(300) + WindowInsets.bottomSafeHeight

    SeriesPrimaryButton {
        objectName: "seriesListCreate"
        anchors.horizontalCenter: parent.horizontalCenter
        y: (Sizing.rpx(300) - height) / 2
        width: Math.min(Sizing.rpx(692), bar.width)
        height: Sizing.rpx(78)
        radius: Sizing.rpx(100)
        fontSize: Sizing.rpx(30)
        fontWeight: Font.Medium
        label: "继续生成"
        tapAction: bar.tapAction
    }
}
