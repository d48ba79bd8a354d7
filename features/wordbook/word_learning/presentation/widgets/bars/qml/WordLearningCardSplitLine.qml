import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The perforated divider over the word actions: a 24 rpx strip with a 2 rpx
// line 11 rpx from its top and two 24 rpx discs centred on the strip's left
// and right edges (half of each outside), like a ticket's perforation.
Item {
    id: splitLine
    objectName: "wordLearningCardSplitLine"

    property color discColor: Theme.colors.pageBackground

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.rpx(24)

    Rectangle {
        objectName: "splitLine"
        y: Sizing.rpx(11)
        width: parent.width
        height: Sizing.rpx(2)
        color: Theme.gradients.splitLineColors.line
    }
    Repeater {
        model: 2
        Rectangle {
            objectName: "splitDisc" + index
            width: Sizing.rpx(24)
            height: width
            radius: width / 2
            x: (index === 0 ? 0 : splitLine.width) - width / 2
            y: Sizing.rpx(12) - height / 2
            color: splitLine.discColor
        }
    }
}
