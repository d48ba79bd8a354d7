import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Walkman

// "/wordbook/walkman": the word in play with its syllables, translation,
// picture and sentence, or the read-out picture while the card is hidden;
// the repeat tabs, the player bar and the play list drawer, and the
// settings sheet. The flows are the page model's.
BackgroundScaffold {
    id: page
    objectName: "walkmanPage"

    // A router::WalkmanParams.
    property var routeParams

    readonly property alias model: pageModel
    readonly property var playback: pageModel.playback
    readonly property var view: pageModel.hasData && pageModel.state.value ? pageModel.state.value : ({})

    backgroundImage: "qrc:/" + Sizing.otherBgAsset

    WalkmanPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    appBar: WalkmanNavBar {
        position: pageModel.positionText
        onSettingsTapped: pageModel.showSettings()
    }

    drawer: PlayWordsDrawer {
        items: page.view.words || []
        selectedIndex: pageModel.hasData ? page.playback.currentIndex : -1
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.selectIndex(index)
    }

    Item {
        anchors.fill: parent

        AsyncContent {
            id: content
            objectName: "walkmanContentState"
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width
            value: pageModel.state
            retryAction: function() { pageModel.retry() }
            loadingBuilder: Component {
                WalkmanSkeleton {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    tabletLandscape: Sizing.isPadLandscape
                }
            }
            dataBuilder: Component {
                Item {
                    objectName: "walkmanBody"
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0

                    SubsectionTabsBar {
                        id: tabs
                        objectName: "walkmanRepeatTabs"
                        width: parent.width
                        labels: ["播放1次", "播放2次", "播放3次"]
                        selectedIndex: Math.max(0, (page.playback.repeatCount || 1) - 1)
                        horizontalMargin: Sizing.rpx(30)
                        topMargin: Sizing.rpx(20)
                        bottomMargin: Sizing.rpx(10)
                        onChanged: index => pageModel.setRepeatCount(index)
                    }
                    Flickable {
                        id: scroller
                        objectName: "walkmanScroll"
                        visible: page.view.eyesShow !== false
                        anchors.top: tabs.bottom
                        anchors.bottom: parent.bottom
                        width: parent.width
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        contentWidth: width
                        contentHeight: card.implicitHeight

                        WalkmanContent {
                            id: card
                            x: Sizing.rpx(30)
                            width: scroller.width - 2 * x
                            option: pageModel.option
                            playback: page.playback
                            onPlayWord: pageModel.playWord()
                            onPlaySentence: pageModel.playSentence()
                            onWordTapped: text => pageModel.showWordMeaning(text)
                        }
                    }
                    WalkmanPlaybackAnimation {
                        visible: page.view.eyesShow === false
                        anchors.top: tabs.bottom
                        anchors.bottom: parent.bottom
                        width: parent.width
                        moving: page.playback.automatic === true
                    }
                }
            }
        }

        Item {
            id: bar
            anchors.bottom: parent.bottom
            width: parent.width
            height: pageModel.hasData ? playBar.implicitHeight : 0

            PlayBottomBar {
                id: playBar
                objectName: "walkmanPlayBar"
                visible: pageModel.hasData
                width: parent.width
                isPlaying: page.playback.automatic === true
                wordsVisible: page.view.eyesShow !== false
                onOpenList: page.openDrawer()
                onPrevious: pageModel.previous()
                onPlay: pageModel.play()
                onStop: pageModel.stop()
                onNext: pageModel.next()
                onHideWords: pageModel.setEyesShow(false)
                onShowWords: pageModel.setEyesShow(true)
            }
        }
    }
}
