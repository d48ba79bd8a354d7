import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// Stands in for the bottom actions until their view is in the module.
Row {
    id: actions
    objectName: "wordLearningBottomActions"

    property bool isCollected: false
    property bool isMastered: false
    signal collectTapped()
    signal masterTapped()
    signal detailTapped()

    height: Sizing.rpx(110)
    Repeater {
        model: [actions.isCollected ? "已收藏" : "收藏", actions.isMastered ? "已掌握" : "掌握", "详解"]
        Text {
            objectName: ["wordLearningCollect", "wordLearningMaster", "wordLearningDetail"][index]
            width: actions.width / 3
            height: actions.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: modelData
            font.pixelSize: Sizing.rpx(28)
            color: Theme.colors.textPrimary
            TapHandler {
                onTapped: index === 0 ? actions.collectTapped() : index === 1 ? actions.masterTapped()
                                                                             : actions.detailTapped()
            }
        }
    }
}
