import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordSearch

// "/wordbook/search": the search field over the hits, or over the recent
// searches while the field is empty. The skeleton and the error view show
// only over an empty list.
BackgroundScaffold {
    id: page
    objectName: "wordSearchPage"

    readonly property alias model: pageModel
    readonly property real horizontalInset: Sizing.dw(16, 12, 16)
    // The first case of the results area that applies.
    readonly property string shownBody: pageModel.showHistory ? "history"
                                        : pageModel.loading && pageModel.rows.length === 0 ? "skeleton"
                                        : pageModel.errorMessage !== "" && pageModel.rows.length === 0 ? "error"
                                        : "list"

    backgroundColor: Theme.colors.pageBackground
    appBar: CommonNavBar { title: "搜索" }

    WordSearchPageModel { id: pageModel }

    // The page stack hands the focus to the route's own item once it shows
    // the page, which would take it from the field; until the page is first
    // covered the field takes it back.
    property bool openingFocus: true
    readonly property Item windowFocusItem: Window.activeFocusItem
    onWindowFocusItemChanged: if (openingFocus && holdsPage(windowFocusItem)) input.field.forceActiveFocus()
    function holdsPage(item) {
        for (let p = page.parent; item && p; p = p.parent)
            if (p === item)
                return true
        return false
    }

    RouteVisibleAware {
        onRouteHidden: {
            page.openingFocus = false
            input.field.focus = false
        }
    }

    WordSearchInput {
        id: input
        x: page.horizontalInset
        y: Sizing.dw(10, 8, 10)
        width: parent.width - 2 * page.horizontalInset
        maxLength: 20
        onTextEdited: function(text) { pageModel.textChanged(text) }
        onCleared: pageModel.clearInput()
        Component.onCompleted: field.forceActiveFocus()
    }

    Item {
        id: results
        objectName: "wordSearchContent"
        anchors.top: input.bottom
        anchors.topMargin: Sizing.dw(8, 6, 8)
        anchors.bottom: parent.bottom
        width: parent.width

        WordSearchSkeleton {
            visible: page.shownBody === "skeleton"
            x: page.horizontalInset
            width: parent.width - 2 * page.horizontalInset
            height: parent.height
        }
        AppErrorState {
            objectName: "wordSearchError"
            visible: page.shownBody === "error"
            anchors.fill: parent
            message: pageModel.errorMessage
            retryAction: function() { pageModel.retry() }
        }
        ListView {
            objectName: "wordSearchList"
            visible: page.shownBody === "history" || page.shownBody === "list"
            anchors.fill: parent
            clip: true
            model: pageModel.rows
            bottomMargin: WindowInsets.bottomSafeHeight
            header: WordSearchHistoryHeader {
                visible: pageModel.showHistory && pageModel.rows.length > 0
                x: page.horizontalInset
                width: results.width - 2 * page.horizontalInset
                height: visible ? implicitHeight : 0
                clearAction: function() { pageModel.clearHistory() }
            }
            delegate: WordSearchResultItem {
                required property var modelData
                required property int index
                x: page.horizontalInset
                width: results.width - 2 * page.horizontalInset
                height: implicitHeight
                spans: modelData.spans
                meaning: modelData.meaning
                tapAction: function() { pageModel.openEntry(index) }
            }
        }
    }
}
