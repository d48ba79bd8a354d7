import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.CandyRush

// "/wordbook/candy-rush": the matching game. The bar shows the progress;
// the body the placeholder until the first board, then the clock, the mode
// tabs and the board, the error view of a failed board with its retry, the
// empty view of a source without words, or the completion view.
BackgroundScaffold {
    id: page
    objectName: "candyRushPage"

    // The route's query (texts).
    property var query: ({})
    readonly property alias model: gameModel

    backgroundColor: Theme.colors.pageBackground
    appBar: CandyRushNavBar {
        matched: gameModel.matchedCount
        total: gameModel.wordsNum
    }

    CandyRushPageModel {
        id: gameModel
        query: page.query
        item: page
    }

    AsyncContent {
        id: body
        objectName: "candyRushBody"
        anchors.fill: parent
        value: gameModel.state
        retryAction: function() { gameModel.retry() }
        isEmpty: function(summary) { return summary.empty }
        emptyText: "暂无练习单词"
        loadingBuilder: skeletonView
        dataBuilder: contentView
    }

    readonly property real contentWidth: page.width * (Sizing.isPhonePortrait ? 0.9 : 0.8)

    Component {
        id: skeletonView
        Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            CandyRushSkeleton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.contentWidth
                height: parent.height
            }
        }
    }

    Component {
        id: contentView
        Item {
            id: content
            readonly property var summary: body.shownData || ({})
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0

            AppErrorState {
                objectName: "candyRushError"
                anchors.fill: parent
                visible: content.summary.errorMessage !== undefined && content.summary.errorMessage.length > 0
                message: content.summary.errorMessage || ""
                retryAction: function() { gameModel.retry() }
            }

            Column {
                id: column
                visible: !(content.summary.errorMessage && content.summary.errorMessage.length > 0)
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.contentWidth
                height: parent.height
                spacing: Sizing.dw(20, 12, 12)

                CandyRushModeArea {
                    id: modeArea
                    width: column.width
                    timeText: gameModel.timeText
                    selectedIndex: gameModel.showCurrentIndex
                    onChanged: function(index) { gameModel.changeSection(index) }
                }
                Loader {
                    width: column.width
                    height: column.height - modeArea.height - column.spacing
                    sourceComponent: content.summary.complete ? completeView : boardView
                }
            }
        }
    }

    Component {
        id: boardView
        CandyRushBoard {
            englishCards: gameModel.englishCards
            chineseCards: gameModel.chineseCards
            onEnglishTapped: function(index) { gameModel.tapEnglish(index) }
            onChineseTapped: function(index) { gameModel.tapChinese(index) }
        }
    }

    Component {
        id: completeView
        CandyRushComplete {
            onConfirmed: {
                if (typeof router !== "undefined" && router)
                    router.pop()
            }
        }
    }
}
