import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The word list: 500 sample words with covers, badges, check boxes and
// expanded rows (a tap selects, expands and reveals), single rows in each
// state, the empty list and the master confirmation's content.
Column {
    id: wordList

    readonly property var samples: typeof wordListSamples !== "undefined" ? wordListSamples : null
    readonly property real tileWidth: Math.min(width, 760)

    spacing: 14

    WordCardSelectionController { id: cards }

    GallerySection {
        title: "WordListView: 500 words (covers, badges, check boxes, expanded rows); tap selects"
        Rectangle {
            width: wordList.tileWidth; height: 560; color: Theme.colors.surface
            WordListView {
                objectName: "galleryWordList"
                anchors.fill: parent
                model: wordList.samples
                hasMore: true
                loadMoreAction: function() {}
                delegate: Item {
                    width: ListView.view ? ListView.view.width : 0
                    height: row.height
                    WordSelectionBuilder { id: card; controller: cards; wordId: model.wordId }
                    WordListItem {
                        id: row
                        width: parent.width
                        word: model.word
                        letterSplits: model.letterSplits
                        meanings: model.meanings
                        phonetic: model.phonetic
                        masterStatus: model.masterStatus
                        collectStatus: model.collectStatus
                        coverIndex: model.coverIndex
                        badge: model.badge
                        showCheckBox: model.showCheckBox
                        checked: model.checked
                        selected: model.selected || card.selected
                        expanded: model.expanded || card.expanded
                        revealed: model.revealed || card.revealed
                        showRightLine: index % 9 === 4
                        tapAction: () => cards.select(model.wordId, true, true)
                        revealAction: () => cards.reveal(model.wordId)
                        collectAction: () => {}
                        deleteAction: () => {}
                    }
                }
            }
        }
    }

    GallerySection {
        title: "WordListItem: covers 0 to 3, the playing group, selected with tiles, no tiles"
        Column {
            width: wordList.tileWidth
            spacing: 4
            Repeater {
                model: [
                    { cover: 0, note: "" }, { cover: 1, note: "" }, { cover: 2, note: "" },
                    { cover: 3, note: "" }, { cover: 1, revealed: true, note: "" }
                ]
                WordListItem {
                    width: parent.width
                    word: "hello"
                    letterSplits: [{ wordsLetter: "hel", wordsSymbolColor: "#e53935" },
                                   { wordsLetter: "lo", wordsSymbolColor: "#42a5f5" }]
                    meanings: ["int. 你好；喂", "n. 招呼"]
                    coverIndex: modelData.cover
                    revealed: modelData.revealed === true
                    badge: index === 1 ? "planStudy" : index === 2 ? "reviewed" : "none"
                }
            }
            WordListItem {
                width: parent.width
                word: "apple"
                letterSplits: [{ wordsLetter: "a", wordsSymbolColor: "#e53935" }, { wordsLetter: "pp" },
                               { wordsLetter: "le", wordsSymbolColor: "#43a047" }]
                meanings: ["n. 苹果"]
                phonetic: "ˈæpl"
                selected: true
                expanded: true
                showCheckBox: true
                checked: true
                masterStatus: 1
                collectStatus: 1
                collectAction: () => {}
                deleteAction: () => {}
            }
            WordListItem {
                width: parent.width
                word: "no tiles"
                meanings: []
                expanded: true
                showCheckBox: true
                showRightLine: true
            }
        }
    }

    GallerySection {
        title: "Empty word list; the master confirmation's content (ticked)"
        Rectangle {
            width: Math.min(wordList.tileWidth, 360); height: 200; color: Theme.colors.surface
            WordListView { anchors.fill: parent; model: ListModel {} }
        }
        Rectangle {
            width: Math.min(wordList.tileWidth, 360); height: content.height + 32; color: Theme.colors.white
            border.color: Theme.colors.divider
            ConfirmMasterContent { id: content; x: 16; y: 16; width: parent.width - 32; ticked: true }
        }
    }
}
