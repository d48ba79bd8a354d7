import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail
import Movra.Features.Sentence.Reading

// The listen tab of an extracurricular chapter: the media (a 16:9 video
// that does not start by itself, or the picture area of an audio chapter
// with pictures) above or beside the top bar and the sentences, the player
// bar with its progress row, and the grammar legend while grammar is shown.
Item {
    id: tab
    objectName: "outsideReadingReadingTab"

    // A BookCatalogueBean's JSON object.
    property var chapter: null
    property bool hasChapterMenu: false
    property var openChapterMenuAction: null
    // function(loopSelectId)
    property var chapterChangeAction: null
    property real wordSize: 20

    readonly property alias tabModel: reading
    readonly property bool landscape: Sizing.isPadLandscape

    OutsideReadingTabModel {
        id: reading
        chapter: tab.chapter
        onChapterChangeRequested: function(loop) {
            if (typeof tab.chapterChangeAction === "function")
                tab.chapterChangeAction(loop)
        }
    }

    property Component videoPart: Item {
        implicitHeight: videoFrame.y + videoFrame.height
        Item {
            id: videoFrame
            y: tab.landscape ? Sizing.rpx(60) : Sizing.rpx(40)
            width: parent.width
            height: width * 9 / 16
            AppVideoPlayer {
                objectName: "outsideReadingVideo"
                anchors.fill: parent
                videoUrl: reading.mediaUrl
                autoPlay: false
                playbackSpeed: reading.speed
                onEngineChanged: if (engine) reading.attachVideo(engine)
            }
        }
    }
    property Component picturePart: OutsideReadingTopImage {
        mediaImage: reading.mediaImage
        images: reading.sentenceImages
        currentIndex: reading.currentImgIndex
        changeAction: function(index) { reading.changeTopImage(index) }
        collapseAction: function() { reading.collapseTopImage() }
    }
    readonly property Component mediaPart: reading.showVideo ? videoPart : reading.showTopImage ? picturePart : null

    property Component textPart: Item {
        ReadingTopBar {
            id: topBar
            x: Sizing.rpx(30)
            width: parent.width - 2 * x
            title: reading.title
            coverIndex: reading.coverIndex
            showsGrammarButton: reading.grammarAvailable
            grammarOn: reading.showGrammar
            showsChapterMenu: tab.hasChapterMenu
            onCoverChosen: function(mode) { reading.changeCover(mode) }
            onGrammarTapped: reading.toggleGrammar()
            onMenuTapped: if (typeof tab.openChapterMenuAction === "function") tab.openChapterMenuAction()
        }
        SentenceList {
            objectName: "outsideReadingSentenceList"
            anchors.top: topBar.bottom
            width: parent.width
            height: parent.height - topBar.height
            itemCount: reading.rows.length
            currentIndex: reading.currentIndex
            indexOffset: -1
            alignment: 0.01
            itemBuilder: OutsideReadingSentenceItem {
                required property int index
                objectName: "outsideReadingSentence" + index
                width: ListView.view ? ListView.view.width : 0
                sentence: reading.rows[index] || ({})
                isCurrent: index === reading.currentIndex
                coverIndex: reading.coverIndex
                showGrammar: reading.showGrammar
                aiFlag: reading.aiFlag
                textSize: tab.wordSize
                wordTap: function(word) { reading.tapWord(index, word) }
                onTap: reading.tapRow(index)
                onAiTap: reading.tapAi(index)
            }
        }
    }

    AsyncContent {
        objectName: "outsideReadingContent"
        anchors.fill: parent
        value: reading.content
        retryAction: function() { reading.retry() }
        isEmpty: function(data) { return !data || data.count === 0 }
        emptyText: "暂无课文内容"
        dataBuilder: Component {
            Item {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                Item {
                    id: area
                    width: parent.width
                    height: parent.height - bottomBar.height
                    Loader {
                        anchors.fill: parent
                        active: !tab.landscape
                        sourceComponent: Item {
                            Loader {
                                id: portraitMedia
                                objectName: "portraitMedia"
                                width: parent.width
                                height: item ? Math.min(item.implicitHeight, parent.height / 2) : 0
                                active: tab.mediaPart !== null
                                sourceComponent: tab.mediaPart
                            }
                            Loader {
                                y: portraitMedia.height
                                width: parent.width
                                height: parent.height - portraitMedia.height
                                sourceComponent: tab.textPart
                            }
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        active: tab.landscape
                        sourceComponent: ReadingMediaLandscapeLayout {
                            media: tab.mediaPart
                            text: tab.textPart
                        }
                    }
                }
                GrammarLegend {
                    visible: reading.showGrammar
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: bottomBar.top
                    anchors.bottomMargin: Sizing.rpx(20)
                }
                ReadingTabBottomBar {
                    id: bottomBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: implicitHeight
                    playing: reading.playing
                    position: reading.currentTime
                    duration: reading.duration
                    showProgress: true
                    speed: reading.speed
                    loopGlyph: reading.loopGlyph
                    loopAction: function() { reading.showLoopMenu() }
                    previousAction: function() { reading.previous() }
                    playAction: function() { reading.togglePlay() }
                    nextAction: function() { reading.next() }
                    speedAction: function() { reading.showSpeedMenu() }
                }
            }
        }
    }
}
