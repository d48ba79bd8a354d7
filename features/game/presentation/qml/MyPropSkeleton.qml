import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The props page while it loads: a title, three owned tiles, a title, two
// cards with one button, a title and two cards with two buttons, as bars
// under the theme's shimmer.
ContentSkeleton {
    id: skeleton
    objectName: "myPropSkeleton"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Item {
        width: skeleton.width
        height: skeleton.height
        clip: true
        Column {
            x: Sizing.windowWidth * 0.05
            width: parent.width - 2 * x

            component TitleBar: Item {
                width: parent ? parent.width : 0
                height: Sizing.rpx(40) + Sizing.landscapeRpx(32) + Sizing.rpx(24)
                SkeletonBar {
                    y: Sizing.rpx(40)
                    width: Math.max(80, Sizing.landscapeRpx(160))
                    height: Math.max(14, Sizing.landscapeRpx(32))
                    radius: 4
                }
            }
            component GoodsCard: Item {
                property int pills: 1
                width: parent ? parent.width : 0
                height: Math.max(48, Sizing.landscapeRpx(128)) + 2 * Sizing.rpx(40) + Sizing.rpx(30)
                SkeletonBar {
                    id: pictureBar
                    x: Sizing.rpx(40)
                    y: Sizing.rpx(40)
                    width: Math.max(48, Sizing.landscapeRpx(128))
                    height: width
                    radius: 6
                }
                SkeletonBar {
                    x: pictureBar.x + pictureBar.width + Sizing.rpx(32)
                    y: pictureBar.y
                    width: parent.width * 0.3
                    height: Math.max(14, Sizing.landscapeRpx(32))
                    radius: 4
                }
                SkeletonBar {
                    x: pictureBar.x + pictureBar.width + Sizing.rpx(32)
                    y: pictureBar.y + pictureBar.height * 0.45
                    width: parent.width * 0.45
                    height: Math.max(12, Sizing.landscapeRpx(28))
                    radius: 4
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: Sizing.rpx(40)
                    y: pictureBar.y + pictureBar.height - height
                    spacing: Sizing.rpx(16)
                    Repeater {
                        model: pills
                        SkeletonBar {
                            width: Math.max(60, Sizing.landscapeRpx(130))
                            height: Math.max(22, Sizing.landscapeRpx(48))
                            radius: height / 2
                        }
                    }
                }
            }

            TitleBar {}
            Row {
                width: parent.width
                readonly property real tile: 0.9 * 0.3 * Sizing.windowWidth
                spacing: Math.max(0, (width - 3 * tile) / 4)
                leftPadding: spacing
                Repeater {
                    model: 3
                    SkeletonBar {
                        width: 0.9 * 0.3 * Sizing.windowWidth
                        height: Math.max(40, Sizing.landscapeRpx(128)) + Sizing.rpx(40) + Sizing.rpx(50)
                        radius: Sizing.rpx(40)
                    }
                }
            }
            TitleBar {}
            GoodsCard { pills: 1 }
            GoodsCard { pills: 1 }
            TitleBar {}
            GoodsCard { pills: 2 }
            GoodsCard { pills: 2 }
        }
    }
}
