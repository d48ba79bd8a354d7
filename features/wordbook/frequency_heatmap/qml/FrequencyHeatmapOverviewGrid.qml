import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.FrequencyHeatmap

// The overview grid: four cells a row, each a quarter of 90 % of the window
// and 240 high (340 with big words), made as they scroll into view, inside
// the pull-to-refresh view; the next page is asked for 200 before the end.
AppRefresh {
    id: grid
    objectName: "frequencyOverviewGrid"

    property var pageModel: null

    readonly property real cellWidth: Sizing.windowWidth * 0.9 / 4
    readonly property real cellHeight: Sizing.rpx(Theme.bigWords ? 340 : 240)

    isEmpty: !pageModel || pageModel.words.count === 0
    loadMoreOffset: 200
    refreshAction: function() {
        return new Promise(function(resolve, reject) {
            grid.pageModel.refresh(function(ok) { ok ? resolve() : reject() })
        })
    }
    loadMoreAction: function() {
        return new Promise(function(resolve, reject) {
            grid.pageModel.loadMore(function(ok) { ok ? resolve() : reject() })
        })
    }
    builder: Component {
        GridView {
            objectName: "frequencyGridView"
            model: grid.pageModel ? grid.pageModel.words : null
            cellWidth: grid.cellWidth
            cellHeight: grid.cellHeight
            delegate: FrequencyGridItem {
                id: cellItem
                width: GridView.view ? GridView.view.cellWidth : 0
                height: GridView.view ? GridView.view.cellHeight : 0
                word: model.word
                examCount: model.examCount
                examFreqColor: model.examFreqColor
                selected: card.selected
                tapAction: function() { grid.pageModel.tapCell(index) }

                WordSelectionBuilder {
                    id: card
                    controller: grid.pageModel ? grid.pageModel.selection : null
                    wordId: model.wordId
                }
            }
        }
    }
}
