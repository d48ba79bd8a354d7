import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Pull-to-refresh around a list, made on the list's overshoot (drag and
// wheel): pulling down 70 past the top runs `refreshAction`, reaching the
// end (within `loadMoreOffset`) or pulling up 70 past it runs
// `loadMoreAction`; the footer says "没有更多了" once the page has no more.
// The task rules live in AppRefreshController. `builder` makes the list (a
// Flickable or ListView; AppRefresh sets its bounds and bottom room);
// `isEmpty` shows the empty view, which can still be pulled.
Item {
    id: refresh
    objectName: "appRefresh"

    property Component builder: null
    property bool isEmpty: false
    property Component emptyView: null
    property string emptyText: "暂无数据"
    // Functions; may return promises.
    property var refreshAction: null
    property var loadMoreAction: null
    property bool hasMore: true
    property bool isLoading: false
    property real loadMoreOffset: 70

    readonly property real triggerDistance: 70
    readonly property Flickable flickable: content.item
    readonly property alias controller: tasks
    readonly property bool loadMoreAvailable: !isEmpty && typeof loadMoreAction === "function"
    property string headerState: "idle"
    property real wheelPull: 0

    clip: true

    AppRefreshController {
        id: tasks
        isLoading: refresh.isLoading
        hasMore: refresh.hasMore
        loadMoreAvailable: refresh.loadMoreAvailable
        onRefreshEnded: function(outcome) {
            refresh.wheelPull = 0
            if (outcome === AppRefreshController.None) {
                refresh.headerState = "idle"
                return
            }
            refresh.headerState = outcome === AppRefreshController.Failed ? "failed" : "done"
            headerResult.restart()
        }
    }

    Timer { id: headerResult; interval: 1000; onTriggered: refresh.headerState = "idle" }

    readonly property real pullDown: flickable ? Math.max(0, -flickable.verticalOvershoot, wheelPull) : 0
    readonly property real pullUp: flickable ? Math.max(0, flickable.verticalOvershoot) : 0
    readonly property string footerState: {
        if (!loadMoreAvailable)
            return "idle"
        if (tasks.busy && runningTask === "loadMore")
            return "running"
        if (tasks.footerResult === AppRefreshController.NoMore)
            return "noMore"
        if (tasks.footerResult === AppRefreshController.Failed)
            return "failed"
        return pullUp >= triggerDistance ? "armed" : "pulling"
    }
    property string runningTask: ""

    function startRefresh() {
        if (typeof refreshAction !== "function")
            return
        headerState = "running"
        runningTask = tasks.busy ? runningTask : "refresh"
        tasks.refresh(refreshAction)
    }
    function startLoadMore() {
        if (!loadMoreAvailable || tasks.footerResult === AppRefreshController.NoMore)
            return
        runningTask = tasks.busy ? runningTask : "loadMore"
        tasks.loadMore(loadMoreAction)
    }
    function nearEnd() {
        const f = flickable
        if (!f || f.contentHeight <= 0)
            return false
        const offset = hasMore ? loadMoreOffset : 70
        return f.contentY + f.height >= f.originY + f.contentHeight + f.bottomMargin - offset
    }

    AppRefreshIndicator {
        id: header
        objectName: "refreshHeader"
        width: refresh.width
        y: refresh.headerState === "running" ? 0 : Math.min(0, refresh.pullDown - height)
        visible: refresh.headerState !== "idle" || refresh.pullDown > 0
        state: refresh.headerState !== "idle" ? refresh.headerState
               : refresh.pullDown >= refresh.triggerDistance ? "armed" : "pulling"
    }

    Loader {
        id: content
        anchors.fill: parent
        anchors.topMargin: refresh.headerState === "running" ? header.height : 0
        sourceComponent: refresh.isEmpty ? emptyComponent : refresh.builder
        onLoaded: {
            item.boundsBehavior = Flickable.DragAndOvershootBounds
            item.flickableDirection = Flickable.VerticalFlick
            item.bottomMargin = Qt.binding(() => refresh.loadMoreAvailable ? footer.height : 0)
        }
    }

    AppRefreshIndicator {
        id: footer
        objectName: "refreshFooter"
        footer: true
        width: refresh.width
        visible: refresh.loadMoreAvailable && refresh.flickable !== null
        y: refresh.flickable ? content.y + refresh.flickable.originY + refresh.flickable.contentHeight
                               - refresh.flickable.contentY : refresh.height
        state: refresh.footerState
    }

    Connections {
        target: refresh.flickable
        function onDraggingChanged() {
            if (refresh.flickable.dragging)
                return
            if (refresh.pullDown >= refresh.triggerDistance)
                refresh.startRefresh()
            else if (refresh.pullUp >= refresh.triggerDistance)
                refresh.startLoadMore()
        }
        function onContentYChanged() {
            if (!tasks.busy && refresh.hasMore && refresh.nearEnd() && !refresh.flickable.dragging
                    && refresh.flickable.contentHeight > refresh.flickable.height)
                refresh.startLoadMore()
        }
    }

    WheelHandler {
        target: null
        onWheel: function(event) {
            const f = refresh.flickable
            if (!f || event.angleDelta.y <= 0 || !f.atYBeginning) {
                refresh.wheelPull = 0
                return
            }
            refresh.wheelPull += event.angleDelta.y / 4
            if (refresh.wheelPull >= refresh.triggerDistance) {
                refresh.wheelPull = 0
                refresh.startRefresh()
            }
        }
    }

    Component {
        id: emptyComponent
        Flickable {
            objectName: "refreshEmptyView"
            contentWidth: width
            contentHeight: height
            Loader {
                width: parent.width
                height: parent.height
                sourceComponent: refresh.emptyView !== null ? refresh.emptyView : defaultEmpty
            }
        }
    }
    Component {
        id: defaultEmpty
        AppEmptyState {
            objectName: "refreshEmptyState"
            message: refresh.emptyText
            fontSize: Sizing.isPad ? 18 : Theme.textStyles.emptyStateText.size
        }
    }
}
