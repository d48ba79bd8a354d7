import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Reading

// "/reading/search-course": the search field in the bar (searched 300 ms
// after the last change), then the skeleton, the error view (only without
// results), "暂无数据", or the category tabs over the books.
BackgroundScaffold {
    id: page
    objectName: "searchCoursePage"

    readonly property alias model: searchModel

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"
    appBar: SearchCourseNavBar {
        id: bar
        width: page.width
        onTextEdited: function(text) { searchModel.textChanged(text) }
    }

    SearchCourseModel { id: searchModel }

    readonly property var shown: searchModel.state
    readonly property int columns: Sizing.isPad ? (Sizing.isPadLandscape ? 3 : 2) : 1

    Item {
        anchors.fill: parent

        ContentSkeleton {
            objectName: "searchCourseSkeleton"
            visible: page.shown.loading === true
            anchors.fill: parent
            Grid {
                width: page.width
                columns: page.columns
                Repeater {
                    model: 6
                    Item {
                        width: page.width / page.columns
                        height: 110
                        SearchBookItem {
                            anchors.fill: parent
                            anchors.margins: 8
                            book: ({ bookName: "教材名称", bookDesc: "教材内容介绍" })
                            skeleton: true
                        }
                    }
                }
            }
        }
        AppErrorState {
            objectName: "searchCourseError"
            anchors.fill: parent
            visible: page.shown.loading !== true && (page.shown.errorMessage || "") !== ""
                     && (page.shown.list || []).length === 0
            message: page.shown.errorMessage || ""
            retryAction: function() { searchModel.retry(bar.text) }
        }
        AppEmptyState {
            objectName: "searchCourseEmpty"
            anchors.fill: parent
            visible: page.shown.loading !== true && (page.shown.errorMessage || "") === ""
                     && (page.shown.list || []).length === 0
            message: "暂无数据"
        }
        Column {
            anchors.fill: parent
            visible: page.shown.loading !== true && (page.shown.list || []).length > 0
            SearchCategoryTabs {
                width: parent.width
                list: page.shown.list || []
                selectedIndex: page.shown.selectTopIndex || 0
                onTapped: function(index) { searchModel.selectTop(index) }
            }
            SearchBookGrid {
                objectName: "searchCourseBooks"
                width: parent.width
                height: parent.height - y
                columns: page.columns
                books: page.shown.books || []
                bookAction: function(index) { searchModel.selectBook(index) }
            }
        }
    }
}
