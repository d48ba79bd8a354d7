import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The selection's loading view under a shimmer that does not scroll and
// takes no taps: the heading and six placeholder words.
Item {
    id: skeleton
    objectName: "seriesWordSelectionSkeleton"

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Column {
            width: skeleton.width
            Text {
                x: Sizing.rpx(30)
                topPadding: Sizing.rpx(24)
                bottomPadding: Sizing.rpx(16)
                text: "请选择文章单词"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(28)
            }
            Repeater {
                model: 6
                SeriesWordSelectRow {
                    width: skeleton.width
                    wordName: "vocabulary"
                    translations: ["单词释义占位"]
                    skeletonPlain: true
                }
            }
        }
    }
}
