import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Reading

// "/reading/select-course": the two-tab bar ("读物", "书架"; the search
// action on the first), then the catalogue or the shelf. Before the first
// value the body is built from a placeholder state with both lists loading.
BackgroundScaffold {
    id: page
    objectName: "selectCoursePage"

    property var routeParams
    readonly property alias model: selectModel

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"
    appBar: SelectCourseNavBar {
        width: page.width
        courseOrShelf: selectModel.courseOrShelf
        tabAction: function(value) { selectModel.changeCourseOrShelf(value) }
        searchAction: function() { selectModel.openSearch() }
    }

    SelectCourseModel {
        id: selectModel
        routeParams: page.routeParams
    }

    Component {
        id: body
        Item {
            property var shown: ({})
            AppErrorState {
                objectName: "selectCourseTabError"
                anchors.fill: parent
                visible: (shown.errorMessage || "") !== "" && shown.isEmpty === true
                message: shown.errorMessage || ""
                retryAction: function() { selectModel.reload() }
            }
            CoursePanel {
                anchors.fill: parent
                visible: shown.courseOrShelf === 1 && !((shown.errorMessage || "") !== "" && shown.isEmpty === true)
                shown: parent.shown
                model: selectModel
            }
            ShelfPanel {
                anchors.fill: parent
                visible: shown.courseOrShelf !== 1 && !((shown.errorMessage || "") !== "" && shown.isEmpty === true)
                shown: parent.shown
                model: selectModel
            }
        }
    }

    AsyncContent {
        id: content
        objectName: "selectCourseContent"
        anchors.fill: parent
        value: selectModel.state
        // The error view stays, reading "重试中…", until the new value arrives.
        skipLoadingOnReload: true
        retryAction: function() {
            return new Promise(function(resolve, reject) {
                selectModel.retryBuild(function(built) { built ? resolve() : reject("加载失败") })
            })
        }
        loadingBuilder: Component {
            Loader {
                width: parent.width
                height: parent.height
                sourceComponent: body
                onLoaded: item.shown = { courseOrShelf: selectModel.courseOrShelf, loadingData: true,
                                         shelfDataLoading: true, originAllDataList: [], contentList: [],
                                         shelfList: [], leftNavList: [], contentNavList: [] }
            }
        }
        dataBuilder: Component {
            Loader {
                width: parent.width
                height: parent.height
                sourceComponent: body
                onLoaded: item.shown = Qt.binding(function() { return content.shownData || ({}) })
            }
        }
    }
}
