import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Sentence.AiSpeakingDetail
import Movra.Features.Sentence.Reading

// The listen tab of a textbook unit: the top bar, the grammar legend under
// it while grammar is shown, the unit's sentences with each named page's
// title above its first sentence, and the player bar without progress. A
// tapped sentence plays alone and shows uncovered.
Item {
    id: tab
    objectName: "courseTextReadingTab"

    // UnitPageAllInfoBean JSON objects.
    property var pages: []
    property string unitName
    property bool hasChapterMenu: false
    property var openChapterMenuAction: null
    // function(loopSelectId)
    property var chapterChangeAction: null
    property int grammarStatus: -1
    property real interval: 0
    property real wordSize: 20

    readonly property alias tabModel: reading
    readonly property bool landscape: Sizing.isPadLandscape

    CourseTextTabModel {
        id: reading
        pages: tab.pages
        unitName: tab.unitName
        interval: tab.interval
        onChapterChangeRequested: function(loop) {
            if (typeof tab.chapterChangeAction === "function")
                tab.chapterChangeAction(loop)
        }
    }

    property Component textPart: Column {
        ReadingTopBar {
            id: topBar
            x: Sizing.rpx(30)
            width: parent.width - 2 * x
            title: reading.title
            coverIndex: reading.coverIndex
            showsGrammarButton: tab.grammarStatus === 1
            grammarOn: reading.showGrammar
            showsChapterMenu: tab.hasChapterMenu
            onCoverChosen: function(mode) { reading.changeCover(mode) }
            onGrammarTapped: reading.toggleGrammar()
            onMenuTapped: if (typeof tab.openChapterMenuAction === "function") tab.openChapterMenuAction()
        }
        Item {
            id: legendRow
            width: parent.width
            height: reading.showGrammar ? legend.height + Sizing.rpx(16) : 0
            visible: reading.showGrammar
            GrammarLegend {
                id: legend
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
        SentenceList {
            objectName: "courseTextSentenceList"
            width: parent.width
            height: parent.height - topBar.height - legendRow.height
            itemCount: reading.rows.length
            currentIndex: reading.currentIndex
            indexOffset: -1
            alignment: 0.01
            itemBuilder: Column {
                id: rowColumn
                required property int index
                readonly property var row: reading.rows[index] || ({})
                width: ListView.view ? ListView.view.width : 0
                Row {
                    objectName: "coursePageTitle" + rowColumn.index
                    visible: !!rowColumn.row.pageTitle
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: visible ? implicitHeight + Sizing.rpx(20) : 0
                    spacing: Sizing.rpx(16)
                    AppImage {
                        anchors.verticalCenter: pageTitle.verticalCenter
                        asset: "assets/image/word-book/learn-sentences/line-left.png"
                        imageWidth: Sizing.rpx(100)
                        imageHeight: Sizing.rpx(10)
                    }
                    EnText {
                        id: pageTitle
                        text: rowColumn.row.pageTitle || ""
                        color: Theme.colors.textInk
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: tab.wordSize, weight: Font.DemiBold })
                    }
                    AppImage {
                        anchors.verticalCenter: pageTitle.verticalCenter
                        asset: "assets/image/word-book/learn-sentences/line-right.png"
                        imageWidth: Sizing.rpx(100)
                        imageHeight: Sizing.rpx(10)
                    }
                }
                OutsideReadingSentenceItem {
                    objectName: "courseTextSentence" + rowColumn.index
                    width: parent.width
                    sentence: rowColumn.row
                    isCurrent: rowColumn.index === reading.currentIndex
                    coverIndex: reading.revealed.indexOf(rowColumn.index) >= 0 ? 0 : reading.coverIndex
                    showGrammar: reading.showGrammar
                    highlightWordIndex: isCurrent ? reading.highlightWord : -1
                    aiFlag: reading.aiFlag
                    textSize: tab.wordSize
                    wordTap: function(word) { reading.tapWord(rowColumn.index, word) }
                    onTap: reading.tapRow(rowColumn.index)
                    onAiTap: reading.tapAi(rowColumn.index)
                }
            }
        }
    }

    AsyncContent {
        objectName: "courseTextContent"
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
                    width: parent.width
                    height: parent.height - bottomBar.height
                    Loader {
                        anchors.fill: parent
                        active: !tab.landscape
                        sourceComponent: tab.textPart
                    }
                    Loader {
                        anchors.fill: parent
                        active: tab.landscape
                        sourceComponent: ReadingMediaLandscapeLayout {
                            text: tab.textPart
                        }
                    }
                }
                ReadingTabBottomBar {
                    id: bottomBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: implicitHeight
                    playing: reading.playing
                    showProgress: false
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
