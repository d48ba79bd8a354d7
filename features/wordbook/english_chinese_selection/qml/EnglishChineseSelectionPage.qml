import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.EnglishChineseSelection

// "/wordbook/english-chinese-selection": one word at a time asked in three
// ways chosen by tabs, with its options; the result bar shows the time and
// the right and wrong counts, the bottom bar the word list, the wrong-book
// note and next, the drawer the words. The flows are the page model's.
BackgroundScaffold {
    id: page
    objectName: "englishChineseSelectionPage"

    // A router::EnglishChineseSelectionParams.
    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.bottomBar === "bar"

    backgroundImage: "qrc:/" + Sizing.otherBgAsset

    EnglishChineseSelectionPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    appBar: SelectionNavBar {
        position: page.hasData ? page.view.currentIndex + 1 : 1
        total: page.hasData ? page.view.total : 0
        onSettingsTapped: pageModel.showSettings()
    }

    drawer: PlayWordsDrawer {
        items: page.view.leftNavList || []
        selectedIndex: page.view.currentIndex !== undefined ? page.view.currentIndex : 0
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.toCurrentWord(index)
    }

    bottomBar: Item {
        implicitWidth: Sizing.windowWidth
        implicitHeight: pageModel.bottomBar === "none" ? 0 : bar.implicitHeight
        SelectionBottomBarSkeleton {
            visible: pageModel.bottomBar === "skeleton"
            width: parent.width
        }
        SelectionBottomBar {
            id: bar
            visible: pageModel.bottomBar === "bar"
            width: parent.width
            showPrevious: false
            wrongBookOn: page.view.wrongBookOn === true
            inErrorList: page.view.inErrorList === true
            showNext: true
            onOpenList: page.openDrawer()
            onPrevious: pageModel.previous()
            onNext: pageModel.next()
        }
    }

    Item {
        id: body
        objectName: "selectionBody"
        anchors.fill: parent

        SelectionSkeleton {
            visible: pageModel.body === "loading"
            anchors.fill: parent
        }
        AppErrorState {
            objectName: "selectionError"
            visible: pageModel.body === "error"
            anchors.fill: parent
            message: pageModel.errorMessage
            retryAction: function() { pageModel.retry() }
        }
        AppEmptyState {
            objectName: "selectionEmpty"
            visible: pageModel.body === "empty"
            anchors.fill: parent
            message: "暂无练习单词"
        }

        Item {
            id: main
            objectName: "selectionMain"
            visible: pageModel.body === "content"
            anchors.fill: parent

            Row {
                id: results
                objectName: "selectionResultBar"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Sizing.rpx(20)
                spacing: Sizing.rpx(40)
                CandyTimeContent {
                    objectName: "selectionTime"
                    anchors.verticalCenter: parent.verticalCenter
                    timeText: page.view.timeText || "00:00"
                    fontSize: 16
                    iconWidth: 18
                    iconHeight: 18
                }
                IconTextRow {
                    objectName: "selectionSuccessCount"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "assets/image/common/success-1.png"
                    iconWidth: 18
                    iconHeight: 18
                    text: String(page.view.successCount || 0)
                    fontSize: 16
                }
                IconTextRow {
                    objectName: "selectionErrorCount"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "assets/image/common/error-1.png"
                    iconWidth: 18
                    iconHeight: 18
                    text: String(page.view.errorCount || 0)
                    fontSize: 16
                }
            }

            SubsectionTabsBar {
                id: tabs
                objectName: "selectionTabs"
                anchors.top: results.bottom
                width: parent.width
                // The pill is centred, as wide as 570 units or 60 % of the window.
                horizontalMargin: Math.max(0, (Sizing.windowWidth - Math.max(Sizing.rpx(570), 0.6 * Sizing.windowWidth)) / 2)
                topMargin: Sizing.rpx(30)
                barHeight: Sizing.landscapeRpx(76)
                labels: ["英文选义", "中文选词", "听音选义"]
                selectedIndex: page.view.typeIndex !== undefined ? page.view.typeIndex : 0
                onChanged: index => pageModel.changeType(index)
            }

            Flickable {
                id: scroller
                objectName: "selectionScroll"
                anchors.top: tabs.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: content.height + Sizing.rpx(40)

                SelectionContent {
                    id: content
                    visible: page.view.hasWord === true
                    x: Sizing.isPadLandscape ? parent.width * 0.2 : Sizing.rpx(40)
                    width: scroller.width - 2 * x
                    view: page.view
                    playing: pageModel.playingWord
                    onOptionTapped: index => pageModel.selectOption(index)
                    onPlayTapped: pageModel.playCurrentWord()
                    onCollectTapped: pageModel.collect()
                }
            }
        }
    }
}
