import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Sentence

// "/sentence/lecture-text-details": a tab per page of the unit, each page's
// sentences with the one being played lit word by word, and the bottom
// control bar. An own book's navigation bar carries the edit menu.
BackgroundScaffold {
    id: page
    objectName: "lectureTextDetailsPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var shownState: pageModel.state
    readonly property bool big: Theme.bigWords
    readonly property real wordSize: shownState.hasValue ? shownState.value.wordSize : 25

    backgroundImage: "qrc:/" + Sizing.readDetailBgAsset
    backgroundFit: "fitWidth"

    LectureTextDetailsModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Component.onDestruction: pageModel.dispose()

    appBar: CommonNavBar {
        objectName: "lectureTextNavBar"
        title: pageModel.title
        actions: [
            Item {
                objectName: "lectureTextEditMenu"
                visible: pageModel.ownBook
                width: visible ? 44 : 0
                height: 44
                Text {
                    anchors.centerIn: parent
                    text: "编辑"
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    color: Theme.textStyles.navTitle.color
                }
                TapHandler { onTapped: editMenu.open() }
                Menu {
                    id: editMenu
                    objectName: "lectureTextEditEntries"
                    y: parent.height
                    MenuItem { objectName: "lectureEditContent"; text: "修改内容"; onTriggered: pageModel.editContent() }
                    MenuItem { objectName: "lectureAddPage"; text: "新增内容页"; onTriggered: pageModel.addPage() }
                    MenuItem { objectName: "lectureDeletePage"; text: "删除本页"; onTriggered: pageModel.deletePage() }
                }
            }
        ]
    }

    bottomBar: BottomControlBar {
        objectName: "lectureBottomBar"
        width: page.width
        pageModel: page.model
        menuShownAtStart: pageModel.savedMenuShow
    }

    PageLoading {
        objectName: "lectureTextLoading"
        visible: page.shownState.isLoading && !page.shownState.hasValue && !page.shownState.hasError
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "lectureTextError"
        visible: page.shownState.hasError && !page.shownState.hasValue
        anchors.fill: parent
        error: page.shownState.error
        retryAction: function() { pageModel.retry() }
    }
    AppEmptyState {
        objectName: "lectureTextEmpty"
        visible: page.shownState.hasValue && page.shownState.value.isEmpty
        anchors.fill: parent
        message: "暂无课文内容"
    }

    Item {
        id: body
        objectName: "lectureTextBody"
        visible: page.shownState.hasValue && !page.shownState.value.isEmpty
        anchors.fill: parent
        readonly property real areaWidth: Sizing.isPadLandscape ? Math.min(width, Sizing.windowWidth - Sizing.rpx(60)) : width

        CommonTabBar {
            id: tabBar
            objectName: "lectureTextTabs"
            visible: pageModel.tabs !== null
            width: parent.width
            height: 44
            appearance: "underline"
            tabs: pageModel.pages.map(p => p.name)
            controller: pageModel.tabs
            onTabTapped: index => pageModel.tapTab(index)
        }

        ListView {
            id: pager
            objectName: "lectureTextPager"
            anchors.top: tabBar.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: body.areaWidth
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 250
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: pageModel.pages
            currentIndex: pageModel.tabs ? pageModel.tabs.index : 0
            onMovementEnded: pageModel.pageSettled(indexAt(contentX + width / 2, 0))

            delegate: Item {
                id: sentencePage
                objectName: "lectureSentencePage" + index
                required property int index
                required property var modelData
                width: pager.width
                height: pager.height
                readonly property bool onCursor: index === pageModel.cursorPage

                PageLoading {
                    visible: sentencePage.modelData.status === "loading"
                    anchors.centerIn: parent
                }
                AppErrorState {
                    objectName: "lecturePageError"
                    visible: sentencePage.modelData.status === "error"
                    anchors.fill: parent
                    error: sentencePage.modelData.error
                    retryAction: function() { pageModel.retryPage(sentencePage.index) }
                }
                AppEmptyState {
                    visible: sentencePage.modelData.status === "data" && sentencePage.modelData.sentences.length === 0
                    anchors.fill: parent
                    message: "暂无句子内容"
                }
                SentenceList {
                    objectName: "lectureSentenceList"
                    visible: sentencePage.modelData.status === "data"
                    anchors.fill: parent
                    anchors.leftMargin: Sizing.rpx(24)
                    anchors.rightMargin: Sizing.rpx(24)
                    anchors.topMargin: Sizing.rpx(20)
                    itemCount: sentencePage.modelData.sentences.length
                    currentIndex: sentencePage.onCursor ? pageModel.cursorSentence : -1
                    itemBuilder: SentenceItem {
                        id: card
                        required property int index
                        readonly property var row: sentencePage.modelData.sentences[index] || ({})
                        width: ListView.view ? ListView.view.width : 0
                        objectName: "lectureSentence" + index
                        words: row.words || []
                        english: row.english || ""
                        chinese: row.chinese || ""
                        isCurrent: sentencePage.onCursor && index === pageModel.cursorSentence
                        highlightWordIndex: isCurrent ? pageModel.cursorWord : -1
                        coverEnglish: row.coverEnglish === true
                        coverChinese: row.coverChinese === true
                        fontSize: page.wordSize
                        chineseFontSize: page.big ? Sizing.rpx(48) : page.wordSize - 3
                        showAiIcon: isCurrent && !coverEnglish
                        aiIcon: "assets/gif/ai.gif"
                        aiIconSize: page.big ? Qt.size(Sizing.rpx(220), Sizing.rpx(124)) : Qt.size(Sizing.rpx(128), Sizing.rpx(56))
                        wordTapAction: function(word) { pageModel.tapWord(sentencePage.index, card.index, word) }
                        onTap: pageModel.tapSentence(index)
                        onAiTap: pageModel.tapAi(sentencePage.index, index)
                    }
                }
            }
        }
    }
}
