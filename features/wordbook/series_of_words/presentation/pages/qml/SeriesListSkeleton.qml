import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The list's loading view under a shimmer that does not scroll and takes no
// taps: three placeholder cards with sample texts.
Item {
    id: skeleton
    objectName: "seriesListSkeleton"

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Column {
            x: Sizing.windowWidth * 0.06
            width: skeleton.width - 2 * x
            Repeater {
                model: 3
                Item {
                    width: parent.width
                    height: Sizing.rpx(60 + 222)
                    SeriesListCard {
                        y: Sizing.rpx(60)
                        width: parent.width
                        height: Sizing.rpx(222)
                        skeletonPlain: true
                        entry: ({ titleEn: "The Secret Garden Story Title", titleCn: "神秘花园的故事标题",
                                  createTimeStr: "2026-08-19 10:30:00", tagIndex: 0 })
                    }
                }
            }
        }
    }
}
