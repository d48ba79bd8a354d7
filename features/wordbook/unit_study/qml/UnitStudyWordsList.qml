import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The shown unit's words on the shared word list: pages on at the end while
// more remain, the course-empty picture over "暂无数据" without words. A
// card's tap selects it; its master and collect buttons call the page.
WordListView {
    id: list
    objectName: "unitStudyWordsList"

    property var pageModel: null
    property string emptyImageUrl: ""

    model: pageModel ? pageModel.words : null
    emptyText: "暂无数据"
    loadMoreAction: function() {
        return new Promise(function(resolve) { list.pageModel.loadMore(function() { resolve() }) })
    }
    emptyView: Component {
        Column {
            objectName: "unitStudyEmpty"
            spacing: Sizing.dw(12, 10, 12)
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.dw(180, 150, 180)
                height: width
                fillMode: Image.PreserveAspectFit
                source: list.emptyImageUrl
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "暂无数据"
                textFormat: Text.PlainText
                font.pixelSize: Sizing.dw(15, 13, 15)
                color: Theme.colors.textSecondary
            }
        }
    }
    delegate: WordListItem {
        width: ListView.view ? ListView.view.width : 0
        word: model.word
        letterSplits: model.letterSplits
        meanings: model.meanings
        phonetic: model.phonetic
        wordVoice: model.wordVoice
        masterStatus: model.masterStatus
        collectStatus: model.collectStatus
        coverIndex: model.coverIndex
        selected: model.selected
        expanded: model.expanded
        revealed: model.revealed
        badge: model.badge
        tapAction: function() { list.pageModel.selectWord(index) }
        masterAction: function() { list.pageModel.toggleMaster(index) }
        collectAction: function() { list.pageModel.toggleCollect(index) }
    }
}
