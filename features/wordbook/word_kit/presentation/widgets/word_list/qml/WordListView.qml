import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The shared word list: a refreshable, paged ListView of `model` (a list
// model; rows from `delegate`, built as they scroll into view), the empty
// state "暂无数据" (or `emptyView`), and the list's own audio, which its rows
// play through and which goes silent when the list goes.
Item {
    id: view
    objectName: "wordListView"

    property var model: null
    property Component delegate: null
    // Functions; may return promises.
    property var refreshAction: null
    property var loadMoreAction: null
    property bool hasMore: false
    property bool isLoadingMore: false
    property string emptyText: "暂无数据"
    property Component emptyView: null
    property real topPadding: 0
    property real bottomPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property real footerExtent: 100

    readonly property int itemCount: model && model.count !== undefined ? model.count : 0
    readonly property ListView listView: refresh.flickable instanceof ListView ? refresh.flickable : null
    readonly property WordListPlaybackSession playback: listAudio.playback
    readonly property alias refresh: refresh

    WordListPlaybackScope.session: listAudio.playback

    WordListAudio {
        id: listAudio
        item: view
    }

    AppRefresh {
        id: refresh
        anchors.fill: parent
        isEmpty: view.itemCount === 0
        emptyView: view.emptyView
        emptyText: view.emptyText
        refreshAction: view.refreshAction
        loadMoreAction: view.loadMoreAction
        hasMore: view.hasMore
        isLoading: view.isLoadingMore
        builder: Component {
            ListView {
                objectName: "wordListListView"
                model: view.model
                delegate: view.delegate
                topMargin: view.topPadding
                leftMargin: view.leftPadding
                rightMargin: view.rightPadding
                // The load-more footer's room past its indicator.
                footer: Item {
                    width: 1
                    height: refresh.loadMoreAvailable && view.hasMore
                            ? Math.max(0, view.footerExtent - 50) + view.bottomPadding : view.bottomPadding
                }
            }
        }
    }

    // The playback first (it stops the sound), then the list's sessions.
    Component.onDestruction: listAudio.dispose()
}
