import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.TextbookRecognitionResult

// "/wordbook/take-pictures": the textbooks a cover photo matched, one at a
// time with its units and their words, and the choice of one of them.
BackgroundScaffold {
    id: page
    objectName: "textbookRecognitionResultPage"

    property string imgUrl: ""
    readonly property var shown: pageModel.state.hasValue && !pageModel.state.isLoading ? pageModel.state.value : null

    backgroundImage: "qrc:/" + Sizing.readDetailBgAsset
    backgroundFit: "fitWidth"
    appBar: CommonNavBar { title: "拍照识别" }
    bottomBar: TextbookRecognitionBottomBar {
        width: page.width
        visible: page.shown !== null && page.shown.bookCount > 0
        height: visible ? implicitHeight + WindowInsets.bottomSafeHeight : 0
        currentIndex: page.shown ? page.shown.currentBookIndex : 0
        total: page.shown ? page.shown.bookCount : 0
        onPrevious: pageModel.previousBook()
        onNext: pageModel.nextBook()
        onChoose: pageModel.addChoice()
    }

    TextbookRecognitionResultPageModel {
        id: pageModel
        imgUrl: page.imgUrl
        onNoBooksFound: {
            if (typeof router !== "undefined" && router && router.canPop())
                router.pop()
        }
    }

    AsyncContent {
        id: content
        anchors.fill: parent
        value: pageModel.state
        skipLoadingOnReload: true
        retryAction: function() { pageModel.retry() }
        emptyText: "暂无数据"
        loadingBuilder: Component {
            TextbookRecognitionResultSkeleton { width: parent.width; height: parent.height }
        }
        errorBuilder: Component {
            AppErrorState {
                width: parent.width
                height: parent.height
                message: "识别失败"
                error: content.shownError
                retryAction: content.retryAction
            }
        }
        dataBuilder: Component {
            Item {
                objectName: "textbookRecognitionBody"
                width: parent.width
                height: parent.height
                visible: content.shownData.bookCount > 0

                TextbookRecognitionHeader {
                    id: header
                    width: parent.width
                    height: implicitHeight
                    typeName: content.shownData.typeName || ""
                    bookName: content.shownData.bookName || ""
                    bookCover: content.shownData.bookCover || ""
                    wordsNum: content.shownData.wordsNum || 0
                }
                TextbookRecognitionUnitTabs {
                    id: tabs
                    anchors.top: header.bottom
                    width: parent.width
                    height: implicitHeight
                    tabs: content.shownData.tabs
                    currentIndex: content.shownData.tabCurrentIndex
                    onTabChanged: function(index) { pageModel.tabsChange(index) }
                }
                WordListView {
                    objectName: "recognitionWordList"
                    anchors.top: tabs.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    model: pageModel.words
                    hasMore: content.shownData.canLoadmore
                    isLoadingMore: content.shownData.isLoadingMore
                    emptyText: "暂无数据"
                    loadMoreAction: function() {
                        return new Promise(function(resolve, reject) {
                            pageModel.loadMore(function(loaded) { loaded ? resolve() : reject("加载失败") })
                        })
                    }
                    delegate: WordListItem {
                        width: ListView.view ? ListView.view.width : 0
                        word: model.word
                        letterSplits: model.letterSplits
                        meanings: model.meanings
                        phonetic: model.phonetic
                    }
                }
            }
        }
    }
}
