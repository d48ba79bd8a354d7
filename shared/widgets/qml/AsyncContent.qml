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
// With a transitionView (an item with `sourceComponent` and `key`, such as
// FadeSwitcher { duration: 300 }) the chosen view is shown through it, keyed
// by the state, so that state changes cross-fade. The views the builders
// make size themselves to their parent there.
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
    property Item transitionView: null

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
    readonly property Item shownView: transitionView !== null ? transitionView.currentItem : loader.item
    readonly property Component shownComponent: {
        switch (shownState) {
        case "loading":
            return built(loadingBuilder, content) || defaultLoading
        case "error":
            return built(errorBuilder, shownError) || defaultError
        case "empty":
            return built(emptyBuilder, shownData) || defaultEmpty
        default:
            return built(dataBuilder, shownData)
        }
    }

    function built(builder, argument) {
        if (typeof builder === "function")
            return builder(argument) || null
        return builder || null
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: content.transitionView === null
        sourceComponent: content.shownComponent
    }

    function placeTransition() {
        if (transitionView === null)
            return
        transitionView.parent = content
        transitionView.anchors.fill = content
        transitionView.sourceComponent = Qt.binding(function() { return content.shownComponent })
        transitionView.key = Qt.binding(function() { return content.shownState })
    }
    onTransitionViewChanged: placeTransition()
    Component.onCompleted: placeTransition()

    Component {
        id: defaultLoading
        PageLoading {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            size: 220
        }
    }
    Component {
        id: defaultEmpty
        AppEmptyState {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            message: content.emptyText
        }
    }
    Component {
        id: defaultError
        AppErrorState {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            error: content.shownError
            retryAction: content.retryAction
        }
    }
}
