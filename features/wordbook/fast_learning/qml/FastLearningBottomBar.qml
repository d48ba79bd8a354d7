import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Features.Wordbook.WordLearning

// The page's bottom bar, one row: the word-list button, in landscape the
// word actions ("收藏", "掌握", "详解"), then the answer buttons.
//   landscape, detail, isKnow, isLast, collected, mastered
//   signals openDrawer(), collectTapped(), masterTapped(), detailTapped(),
//   dontKnow(), know(), misremember(), next(), complete()
Item {
    id: bar
    objectName: "fastLearningBottomBar"

    property bool landscape: false
    property bool detail: false
    property int isKnow: 1
    property bool isLast: false
    property bool collected: false
    property bool mastered: false

    signal openDrawer()
    signal collectTapped()
    signal masterTapped()
    signal detailTapped()
    signal dontKnow()
    signal know()
    signal misremember()
    signal next()
    signal complete()

    implicitHeight: Sizing.landscapeRpx(130) + WindowInsets.bottomSafeHeight

    Item {
        anchors.fill: parent
        anchors.bottomMargin: WindowInsets.bottomSafeHeight
        anchors.leftMargin: Sizing.rpx(30)
        anchors.rightMargin: Sizing.rpx(30)

        Image {
            id: listButton
            objectName: "fastLearningWordListButton"
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.landscapeRpx(80)
            height: width
            source: "qrc:/assets/image/word-book/walkman/1.png"
            fillMode: Image.PreserveAspectFit
            TapHandler { onTapped: bar.openDrawer() }
        }
        WordLearningBottomActions {
            id: wordActions
            objectName: "fastLearningBarWordActions"
            visible: bar.landscape
            anchors.left: listButton.right
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? parent.width * 0.35 : 0
            barHeight: parent.height
            horizontalInset: Sizing.rpx(10)
            isCollected: bar.collected
            isMastered: bar.mastered
            onCollectTapped: bar.collectTapped()
            onMasterTapped: bar.masterTapped()
            onDetailTapped: bar.detailTapped()
        }
        FastLearningActionButtons {
            anchors.left: wordActions.visible ? wordActions.right : listButton.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            detail: bar.detail
            isKnow: bar.isKnow
            isLast: bar.isLast
            onDontKnow: bar.dontKnow()
            onKnow: bar.know()
            onMisremember: bar.misremember()
            onNext: bar.next()
            onComplete: bar.complete()
        }
    }
}
