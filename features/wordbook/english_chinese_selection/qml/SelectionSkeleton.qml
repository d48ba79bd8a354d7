import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The selection body while its words load: the result bar, the three tabs,
// the question, the collect button and four options drawn as skeleton
// bones under the theme's shimmer. Takes no taps.
Item {
    id: skeleton
    objectName: "selectionSkeleton"

    ContentSkeleton {
        anchors.fill: parent

        Item {
            width: skeleton.width
            height: skeleton.height

            Row {
                id: results
                anchors.horizontalCenter: parent.horizontalCenter
                y: Sizing.rpx(20)
                spacing: Sizing.rpx(40)
                CandyTimeContent { timeText: "00:00"; fontSize: 16 }
                IconTextRow { icon: "assets/image/common/success-1.png"; text: "0"; fontSize: 16 }
                IconTextRow { icon: "assets/image/common/error-1.png"; text: "0"; fontSize: 16 }
            }
            SubsectionTabsBar {
                id: tabs
                objectName: "selectionSkeletonTabs"
                anchors.top: results.bottom
                width: parent.width
                horizontalMargin: Math.max(0, (Sizing.windowWidth - Math.max(Sizing.rpx(570), 0.6 * Sizing.windowWidth)) / 2)
                topMargin: Sizing.rpx(30)
                barHeight: Sizing.landscapeRpx(76)
                labels: ["英文选义", "中文选词", "听音选义"]
                selectedIndex: 0
                enabled: false
            }
            Column {
                anchors.top: tabs.bottom
                x: Sizing.rpx(40)
                width: parent.width - 2 * x
                topPadding: Sizing.rpx(60)
                spacing: Sizing.rpx(30)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizing.rpx(360)
                    height: Sizing.rpx(140)
                    radius: Sizing.rpx(16)
                    color: Theme.colors.cardFillGrey
                }
                Rectangle {
                    anchors.right: parent.right
                    width: Sizing.rpx(72)
                    height: width
                    radius: width / 2
                    color: Theme.colors.cardFillGrey
                }
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        objectName: "selectionSkeletonOption" + index
                        width: parent.width
                        height: Sizing.rpx(100)
                        radius: Sizing.rpx(16)
                        color: Theme.colors.cardFillGrey
                    }
                }
            }
        }
    }
    // No touches reach the page under it.
    MouseArea {
        objectName: "selectionSkeletonTouchStop"
        anchors.fill: parent
    }
}
