import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The playback bar's shape while the words load or failed: five round
// placeholders where its buttons are, under the theme's shimmer.
Item {
    id: bar
    objectName: "dictationBottomBarSkeleton"

    readonly property real bottomInset: WindowInsets.bottomSafeHeight

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.rpx(144) + bottomInset

    DecoratedBox {
        anchors.fill: parent
        color: Theme.gradients.bottomBarDecoration.color
        shadows: Theme.gradients.bottomBarDecoration.shadows
    }
    ContentSkeleton {
        x: bar.width * 0.06
        width: bar.width - 2 * x
        height: bar.height - bar.bottomInset

        Row {
            id: dots
            readonly property var sizes: [68, 62, 116, 62, 68]
            readonly property real used: sizes.reduce((sum, s) => sum + Sizing.rpx(s), 0)
            width: bar.width - 2 * bar.width * 0.06
            height: bar.height - bar.bottomInset
            spacing: (width - used) / (sizes.length - 1)
            Repeater {
                model: dots.sizes
                DecoratedBox {
                    required property var modelData
                    y: (dots.height - height) / 2
                    width: Sizing.rpx(modelData)
                    height: width
                    radius: width / 2
                    color: Theme.gradients.skeletonBaseColor
                }
            }
        }
    }
}
