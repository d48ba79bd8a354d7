import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordDictation

// "/wordbook/dictation": one word at a time read aloud in English, Chinese
// or both (the sound tabs), shown or hidden, with the playback bar, the
// play list drawer, the collect star and the settings. The flows are the
// page model's.
BackgroundScaffold {
    id: page
    objectName: "wordDictationPage"

    // A router::WordDictationParams.
    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property var playback: pageModel.playback
    readonly property bool hasData: pageModel.body === "content"
    // With data the playback bar, else its skeleton.
    readonly property bool barShown: page.view.total !== undefined

    backgroundImage: "qrc:/" + Sizing.otherBgAsset

    WordDictationPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    appBar: DictationNavBar {
        shown: (page.playback.currentIndex || 0) + 1
        total: page.view.total || 0
        collected: page.playback.collected === true
        onCollectTapped: pageModel.collect()
        onSettingsTapped: pageModel.showSettings()
    }

    drawer: PlayWordsDrawer {
        items: page.view.leftNavList || []
        selectedIndex: page.playback.currentIndex !== undefined ? page.playback.currentIndex : 0
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.selectWord(index)
    }

    Item {
        id: body
        objectName: "wordDictationBody"
        anchors.fill: parent

        DictationSkeleton {
            visible: pageModel.body === "loading"
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width
            tabletLandscape: Sizing.isPadLandscape
        }
        AppErrorState {
            objectName: "wordDictationError"
            visible: pageModel.body === "error"
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width
            message: pageModel.errorMessage
            retryAction: function() { pageModel.retry() }
        }
        AppEmptyState {
            objectName: "wordDictationEmpty"
            visible: pageModel.body === "empty"
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width
            message: "暂无听写单词"
        }

        Item {
            id: main
            objectName: "wordDictationMain"
            visible: page.hasData
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width

            DictationSoundTabs {
                id: tabs
                objectName: "dictationSoundTabs"
                width: parent.width
                tabletLandscape: Sizing.isPadLandscape
                selectedIndex: page.playback.sound !== undefined ? page.playback.sound : 0
                onChanged: index => pageModel.changeSound(index)
            }
            Flickable {
                id: scroller
                objectName: "dictationScroll"
                anchors.top: tabs.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: content.height

                DictationContent {
                    id: content
                    x: Sizing.rpx(30)
                    width: scroller.width - 2 * x
                    height: Math.max(implicitHeight, scroller.height)
                    view: page.view
                    playback: page.playback
                    tabletLandscape: Sizing.isPadLandscape
                    onReplay: pageModel.replay()
                    onNext: pageModel.next()
                }
            }
        }

        Item {
            id: bar
            anchors.bottom: parent.bottom
            width: parent.width
            height: page.barShown ? playBar.implicitHeight : skeletonBar.implicitHeight

            PlayBottomBar {
                id: playBar
                objectName: "dictationPlayBar"
                visible: page.barShown
                width: parent.width
                showTransport: page.view.automatic !== false
                isPlaying: page.playback.playing === true
                wordsVisible: page.view.eyesShow !== false
                onOpenList: page.openDrawer()
                onPrevious: pageModel.previous()
                onPlay: pageModel.play()
                onStop: pageModel.stop()
                onNext: pageModel.next()
                onHideWords: pageModel.hideWord()
                onShowWords: pageModel.showWord()
            }
            DictationBottomBarSkeleton {
                id: skeletonBar
                visible: !page.barShown
                width: parent.width
            }
        }
    }
}
