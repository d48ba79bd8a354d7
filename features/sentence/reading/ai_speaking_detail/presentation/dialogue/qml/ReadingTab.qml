import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Sentence.AiSpeakingDetail

// The dialogue tab of a scene book: the title bar with the cover choice and
// the chapter menu, the picture of the current part of the dialogue, the
// sentences with the current one marked and its spoken word lit, and the
// player bar. A new bookId keeps the old book shown until the new one has
// loaded or failed.
Item {
    id: tab
    objectName: "sceneReadingTab"

    property var bookId: 0
    property string title
    property bool chapterMenuShown: false
    property var chapterMenuAction: null
    property var nextChapterAction: null

    readonly property alias tabModel: reading
    readonly property bool landscape: Sizing.isPadLandscape

    SceneReadingTabModel {
        id: reading
        bookId: Number(tab.bookId) || 0
        onNextChapterRequested: if (tab.nextChapterAction) tab.nextChapterAction()
    }

    // The picture slot and the sentences' slot, arranged by the layout mode.
    property Component picturePart: ReadingTabTopImage {
        tabModel: reading
    }
    property Component sentencesPart: Item {
        ReadingTabTitleBar {
            id: titleBar
            width: parent.width
            title: tab.title
            coverPosition: reading.coverPosition
            chapterMenuShown: tab.chapterMenuShown
            coverAction: function(position) { reading.selectCover(position) }
            chapterMenuAction: tab.chapterMenuAction
        }
        SentenceList {
            objectName: "sceneSentenceList"
            anchors.top: titleBar.bottom
            width: parent.width
            height: parent.height - titleBar.height
            itemCount: reading.sentences.length
            currentIndex: reading.currentIndex
            indexOffset: -1
            leftMargin: 0
            itemBuilder: SentenceItem {
                id: card
                required property int index
                readonly property var row: reading.sentences[index] || ({})
                readonly property bool current: index === reading.currentIndex
                objectName: "sceneSentence" + index
                width: ListView.view ? ListView.view.width : 0
                margin: ({ left: Sizing.rpx(30), top: 0, right: Sizing.rpx(30), bottom: Sizing.rpx(20) })
                words: row.words || []
                english: row.english || ""
                chinese: row.chinese || ""
                isCurrent: current
                coverEnglish: reading.coverPosition === 2
                coverChinese: reading.coverPosition === 1
                highlightWordIndex: current ? reading.highlightWord : -1
                showAiIcon: current && row.hasWords === true
                aiIcon: "assets/image/ai/ai.png"
                aiIconSize: Qt.size(Sizing.rpx(64), Sizing.rpx(40))
                wordTapAction: function(word) { reading.tapWord(card.index, word) }
                onTap: reading.changeItem(index)
                onAiTap: reading.toAi(index)
            }
        }
    }

    AsyncContent {
        id: content
        objectName: "sceneReadingContent"
        anchors.fill: parent
        value: reading.state
        retryAction: function() { reading.retry() }
        isEmpty: function(data) { return !data || data.count === 0 }
        loadingBuilder: Component { ReadingTabSkeleton { title: tab.title } }
        dataBuilder: Component {
            Item {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                AdaptiveLayoutSlots {
                    id: slots
                    objectName: "sceneReadingSlots"
                    width: parent.width
                    height: parent.height - bottomBar.height
                    slots: reading.showPicture ? ({ picture: tab.picturePart, sentences: tab.sentencesPart })
                                             : ({ sentences: tab.sentencesPart })
                    layout: tab.landscape ? landscapeLayout : portraitLayout
                    property Component portraitLayout: Column {
                        AdaptiveSlot {
                            id: pictureSlot
                            key: reading.showPicture ? "picture" : ""
                            width: slots.width
                            height: reading.showPicture ? Math.min(implicitHeight, Math.max(0, slots.height - Sizing.calcWidth(100))) : 0
                        }
                        AdaptiveSlot {
                            key: "sentences"
                            width: slots.width
                            height: slots.height - pictureSlot.height
                        }
                    }
                    property Component landscapeLayout: Row {
                        AdaptiveSlot {
                            id: sidePicture
                            key: reading.showPicture ? "picture" : ""
                            width: reading.showPicture ? Sizing.windowWidth * 0.38 : 0
                            height: Math.min(slots.height, implicitHeight)
                        }
                        AdaptiveSlot {
                            key: "sentences"
                            width: slots.width - sidePicture.width
                            height: slots.height
                        }
                    }
                }
                ReadingTabBottomBar {
                    id: bottomBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: implicitHeight
                    playing: reading.player ? reading.player.playing : false
                    speed: reading.speed
                    loopGlyph: reading.player && reading.player.singleSentenceLoop ? "loopSingle" : "loopOrder"
                    loopAction: function() { reading.loopChange() }
                    previousAction: function() { reading.previous() }
                    playAction: function() { reading.togglePlay() }
                    nextAction: function() { reading.next() }
                    speedAction: function() { reading.showSpeedMenu() }
                }
            }
        }
    }
}
