import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.Exercise

// "/sentence/gap-filling-short": a pager of one gap-fill card per sentence
// with the exercise bar floating over the bottom edge. Pager and the
// controller's cursor follow each other.
BackgroundScaffold {
    id: page
    objectName: "gapFillPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var shownState: pageModel.state

    backgroundImage: "qrc:/" + Sizing.aiReadBgAsset

    GapFillPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Component.onDestruction: pageModel.dispose()

    appBar: CommonNavBar {
        objectName: "gapFillNavBar"
        title: "选词填空"
    }

    PageLoading {
        objectName: "gapFillLoading"
        visible: page.shownState.isLoading && !page.shownState.hasValue
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "gapFillError"
        visible: page.shownState.hasError && !page.shownState.hasValue
        anchors.fill: parent
        error: page.shownState.error
        retryAction: function() { pageModel.retry() }
    }
    AppEmptyState {
        objectName: "gapFillEmpty"
        visible: page.shownState.hasValue && page.shownState.value.isEmpty
        anchors.fill: parent
        message: "暂无内容"
    }

    Item {
        objectName: "gapFillBody"
        anchors.fill: parent
        visible: page.shownState.hasValue && !page.shownState.value.isEmpty

        ListView {
            id: pager
            objectName: "gapFillPager"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: pageModel.cards.length
            onMovementEnded: pageModel.swipeTo(indexAt(contentX + width / 2, height / 2))
            Connections {
                target: pageModel
                function onCurrentIndexChanged() {
                    if (pager.currentIndex !== pageModel.currentIndex)
                        pager.positionViewAtIndex(pageModel.currentIndex, ListView.Beginning)
                    pager.currentIndex = pageModel.currentIndex
                }
            }
            delegate: SentenceGapFillCard {
                required property int index
                width: pager.width
                height: pager.height
                card: pageModel.cards[index] || ({})
                cardIndex: index
                count: pageModel.cards.length
                isCurrent: index === pageModel.currentIndex
                cursorIndex: pageModel.cursorIndex
                selectWordIndex: pageModel.selectWordIndex
                cnShow: pageModel.sentenceCnShow
                onOptionTapped: (text, optionIndex) => pageModel.tapOption(text, optionIndex)
                onWordTapped: wordIndex => pageModel.tapWord(index, wordIndex)
                onCnToggled: pageModel.toggleSentenceCnShow()
            }
        }

        BottomControl {
            objectName: "gapFillBottomControl"
            anchors.bottom: parent.bottom
            width: parent.width
            playing: pageModel.playing
            speed: pageModel.speed
            onUndoTapped: pageModel.undo()
            onPreviousTapped: pageModel.previous()
            onNextTapped: pageModel.next()
            onPauseTapped: pageModel.pause()
            onPlayTapped: pageModel.play()
            onSpeedChosen: speed => pageModel.changeSpeed(speed)
        }
    }
}
