import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The detail card while the word's detail loads: under the top gap the
// word's name (a bar without one), one short bar and three full bars.
//   wordName, topGap
Item {
    id: skeleton
    objectName: "fastLearningDetailSkeleton"

    property string wordName
    property real topGap: 0

    Column {
        y: skeleton.topGap
        x: Sizing.rpx(40)
        width: skeleton.width - 2 * x
        spacing: Sizing.rpx(28)

        EnText {
            objectName: "fastLearningDetailSkeletonWord"
            visible: skeleton.wordName.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: skeleton.wordName
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.calcWidth(64), bold: true })
        }
        SkeletonBar {
            objectName: "fastLearningDetailSkeletonNameBar"
            visible: skeleton.wordName.length === 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.4
            height: Sizing.rpx(60)
        }
        SkeletonBar { width: parent.width * 0.3; height: Sizing.rpx(32) }
        Repeater {
            model: 3
            SkeletonBar { width: parent.width; height: Sizing.rpx(32) }
        }
    }
}
