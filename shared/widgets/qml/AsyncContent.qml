import QtQuick

// The page body of an asynchronous value (a QmlAsyncValue, or an object with
// its fields): the loading view, the data view, the empty view or the error
// view with its retry. Builders are Components, or functions that give a
// Component (null: the default view); the views they make read the data
// and the error from `shownData` and `shownError` of this item.
//
//   AsyncContent {
//       id: words
//       value: controller.words
//       dataBuilder: Component { WordList { model: words.shownData } }
//       isEmpty: function(list) { return list.length === 0 }
//       retryAction: function() { return controller.retry() }
//   }
//
// While a refresh the page asked for runs, the previous data or error stays
// (skipLoadingOnRefresh); a reload after a changed dependency shows the
// loading view unless skipLoadingOnReload; with skipError an error over
// earlier data shows the data.
Item {
    id: content
    objectName: "asyncContent"

    property var value: ({ isLoading: true })
    property var dataBuilder: null
    property var retryAction: null
    // A function of the data; true shows the empty view.
    property var isEmpty: null
    property string emptyText: "暂无数据"
    property var emptyBuilder: null
    property var loadingBuilder: null
    property var errorBuilder: null
    property bool skipLoadingOnRefresh: true
    property bool skipLoadingOnReload: false
    property bool skipError: false

    readonly property var shownData: value && value.hasValue ? value.value : undefined
    readonly property var shownError: value && value.hasError ? value.error : null
    // "loading", "data", "empty" or "error".
    readonly property string shownState: {
        const v = value || {}
        if (v.isLoading) {
            const skip = v.isRefreshing ? skipLoadingOnRefresh : v.isReloading ? skipLoadingOnReload : false
            if (!skip)
                return "loading"
        }
        if (v.hasError && (!v.hasValue || !skipError))
            return "error"
        if (!v.hasValue)
            return "loading"
        if (typeof isEmpty === "function" && isEmpty(v.value))
            return "empty"
        return "data"
    }
    readonly property Item shownView: loader.item

    function built(builder, argument) {
        if (typeof builder === "function")
            return builder(argument) || null
        return builder || null
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            switch (content.shownState) {
            case "loading":
                return content.built(content.loadingBuilder, content) || defaultLoading
            case "error":
                return content.built(content.errorBuilder, content.shownError) || defaultError
            case "empty":
                return content.built(content.emptyBuilder, content.shownData) || defaultEmpty
            default:
                return content.built(content.dataBuilder, content.shownData)
            }
        }
    }

    Component {
        id: defaultLoading
        PageLoading { size: 220 }
    }
    Component {
        id: defaultEmpty
        AppEmptyState { message: content.emptyText }
    }
    Component {
        id: defaultError
        AppErrorState {
            error: content.shownError
            retryAction: content.retryAction
        }
    }
}
