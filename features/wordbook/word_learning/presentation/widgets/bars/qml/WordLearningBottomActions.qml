import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The word actions under the steps: "收藏", "掌握" and "详解", spaced
// evenly; except in tablet landscape the perforated split line stands
// above them. The pictures follow the flags; the view keeps no state.
//   isCollected, isMastered: bool
//   barHeight: real            NaN: 150 rpx in tablet landscape, else calcWidth(110)
//   horizontalInset: real      NaN: 60 rpx
//   signal collectTapped(), masterTapped(), detailTapped()
Item {
    id: actions
    objectName: "wordLearningBottomActions"

    property bool isCollected: false
    property bool isMastered: false
    property real barHeight: NaN
    property real horizontalInset: NaN

    signal collectTapped()
    signal masterTapped()
    signal detailTapped()

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real rowHeight: !isNaN(barHeight) ? barHeight
                                      : landscape ? Sizing.rpx(150) : Sizing.calcWidth(110)
    readonly property real inset: !isNaN(horizontalInset) ? horizontalInset : Sizing.rpx(60)
    readonly property real splitHeight: landscape ? 0 : Sizing.calcWidth(20)

    implicitWidth: Sizing.windowWidth
    implicitHeight: splitHeight + rowHeight

    Item {
        objectName: "splitLineBox"
        visible: !actions.landscape
        width: parent.width
        height: actions.splitHeight
        WordLearningCardSplitLine {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
        }
    }
    Row {
        id: row
        objectName: "actionsRow"
        x: actions.inset
        y: actions.splitHeight
        width: actions.width - 2 * actions.inset
        height: actions.rowHeight
        // Evenly spaced: the same gap before, between and after the items.
        readonly property real contentWidth: collect.implicitWidth + master.implicitWidth + detail.implicitWidth
        spacing: Math.max(0, (width - contentWidth) / 4)
        leftPadding: spacing

        WordLearningBottomActionItem {
            id: collect
            objectName: "collectAction"
            height: row.height
            label: "收藏"
            picture: actions.isCollected ? "assets/image/word-book/bottom-detail/collect-select.png"
                                         : "assets/image/word-book/bottom-detail/collect.png"
            onTapped: actions.collectTapped()
        }
        WordLearningBottomActionItem {
            id: master
            objectName: "masterAction"
            height: row.height
            label: "掌握"
            picture: actions.isMastered ? "assets/image/word-book/bottom-detail/command-select.png"
                                        : "assets/image/word-book/bottom-detail/command.png"
            onTapped: actions.masterTapped()
        }
        WordLearningBottomActionItem {
            id: detail
            objectName: "detailAction"
            height: row.height
            label: "详解"
            picture: "assets/image/word-book/bottom-detail/explain.png"
            onTapped: actions.detailTapped()
        }
    }
}
