import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.SeriesOfWords

// "/wordbook/series-index": what the source's article calls for. No
// article: the words to choose from under the banner and the heading, with
// the select-all and confirm bar; being written: the generating view;
// written: nothing (the detail page takes this page's place); any other
// status or an error text: the error view whose retry reloads.
BackgroundScaffold {
    id: page
    objectName: "seriesOfWordsHomePage"

    property var routeParams
    readonly property alias model: pageModel

    appBar: CommonNavBar { title: "串词成文" }

    SeriesOfWordsHomePageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    AsyncContent {
        id: content
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            SeriesOfWordsHomeWordList { width: parent.width; height: parent.height; loading: true }
        }
        dataBuilder: Component {
            Item {
                id: body
                width: parent.width
                height: parent.height
                readonly property var shown: content.shownData || ({})

                AppErrorState {
                    objectName: "seriesHomeError"
                    visible: body.shown.content === "error" || body.shown.content === "unknown"
                    anchors.fill: parent
                    message: body.shown.errorMessage || ""
                    retryAction: function() { pageModel.refresh() }
                }
                GeneratingView {
                    visible: body.shown.content === "generating"
                    anchors.fill: parent
                    percentage: body.shown.percentage || 0
                }
                Item {
                    objectName: "seriesHomeChoice"
                    visible: body.shown.content === "choosing"
                    anchors.fill: parent

                    SeriesOfWordsHomeTopView {
                        id: topView
                        width: parent.width
                        banner: body.shown.topImageUrl || body.shown.topImageUrlPhone
                                ? pageModel.banner(Sizing.windowWidth) : ""
                        heading: body.shown.heading || ""
                    }
                    SeriesOfWordsHomeWordList {
                        anchors.top: topView.bottom
                        anchors.bottom: bottomBar.top
                        width: parent.width
                        loading: body.shown.loadding === true
                        words: pageModel.words
                        selectAction: function(index) { pageModel.selectWord(index) }
                    }
                    SeriesWordSelectionBottomBar {
                        id: bottomBar
                        anchors.bottom: parent.bottom
                        width: parent.width
                        checkedAll: body.shown.checkedAll === true
                        chosenCount: body.shown.chosenCount || 0
                        checkAllAction: function() { pageModel.checkAll() }
                        confirmAction: function() { pageModel.confirm() }
                    }
                }
            }
        }
    }
}
