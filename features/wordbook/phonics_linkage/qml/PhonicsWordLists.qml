import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.PhonicsLinkage

// The two word lists (the current book's, list 1, and the other books',
// list 2) in one lazy list below the `header`: each list's title row (a
// small rounded bar and the title), one card per word, the selected one
// marked, and the load-more button while its have-next flag is 1. A list
// without words shows nothing. The title rows and the buttons are named
// after the list ("phonicsBookSection…", "phonicsOtherSection…").
// The rows are slots ({ kind, list, at }) kept in step with the word
// arrays by count, so a further page or a new selection leaves the
// scroll position alone; the cards read their word from the arrays.
// Signals: wordTapped(list, index), loadMore(list).
ListView {
    id: lists

    property string bookTitle: ""
    property string otherTitle: ""
    property var bookWords: []
    property var otherWords: []
    property int bookSelectedIndex: -1
    property int otherSelectedIndex: -1
    property int bookHaveNext: 0
    property int otherHaveNext: 0
    property bool bookLoading: false
    property bool otherLoading: false

    signal wordTapped(int list, int index)
    signal loadMore(int list)

    readonly property real inset: Sizing.windowWidth * 0.05
    readonly property real rowWidth: width - 2 * inset
    readonly property real gap: Sizing.rpx(20)

    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    spacing: gap
    model: ListModel { id: rows }
    footer: Item { width: lists.width; height: Sizing.rpx(40) }

    // A header that grows or shrinks moves the list's origin; at the top,
    // the list stays at the top, as a column would.
    property bool atTop: true
    onContentYChanged: atTop = contentY <= originY + 0.5
    onOriginYChanged: if (atTop) contentY = originY

    // Rows per segment: title, cards, button of list 1, then of list 2.
    property var shownCounts: [0, 0, 0, 0, 0, 0]
    readonly property var wantedCounts: {
        const book = bookWords ? bookWords.length : 0
        const other = otherWords ? otherWords.length : 0
        return [book > 0 ? 1 : 0, book, book > 0 && bookHaveNext === 1 ? 1 : 0,
                other > 0 ? 1 : 0, other, other > 0 && otherHaveNext === 1 ? 1 : 0]
    }
    onWantedCountsChanged: syncRows()
    Component.onCompleted: syncRows()

    function syncRows() {
        const kinds = ["title", "card", "more"]
        const want = wantedCounts
        let start = 0
        for (let s = 0; s < 6; ++s) {
            const have = shownCounts[s]
            if (want[s] > have) {
                const added = []
                for (let i = have; i < want[s]; ++i)
                    added.push({ kind: kinds[s % 3], list: s < 3 ? 1 : 2, at: i })
                rows.insert(start + have, added)
            } else if (want[s] < have) {
                rows.remove(start + want[s], have - want[s])
            }
            start += want[s]
        }
        shownCounts = want
    }

    delegate: Loader {
        required property string kind
        required property int list
        required property int at
        sourceComponent: kind === "card" ? cardRow : kind === "title" ? titleRow : moreRow
    }

    Component {
        id: cardRow
        PhonicsWordCard {
            objectName: "phonicsWordCard"
            readonly property int list: parent.list
            readonly property int at: parent.at
            x: lists.inset
            width: lists.rowWidth
            word: (list === 1 ? lists.bookWords : lists.otherWords)[at] || ({})
            selected: at === (list === 1 ? lists.bookSelectedIndex : lists.otherSelectedIndex)
            onTapped: lists.wordTapped(list, at)
        }
    }

    // The first list's title stands rpx(24) below the header, the second
    // one's rpx(48) below what is above it (the spacing included).
    Component {
        id: titleRow
        Item {
            readonly property int list: parent.list
            objectName: list === 1 ? "phonicsBookSection" : "phonicsOtherSection"
            x: lists.inset
            width: lists.rowWidth
            height: (list === 1 ? Sizing.rpx(24) : Sizing.rpx(48) - (lists.shownCounts[0] > 0 ? lists.gap : 0))
                    + title.height
            Row {
                id: title
                anchors.bottom: parent.bottom
                spacing: Sizing.rpx(12)
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(8)
                    height: Sizing.rpx(30)
                    radius: width / 2
                    color: Theme.colors.brandOrange
                }
                Text {
                    objectName: parent.parent.objectName + "Title"
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: parent.parent.list === 1 ? lists.bookTitle : lists.otherTitle
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(Theme.bigWords ? 38 : 32)
                    font.weight: Font.ExtraBold
                }
            }
        }
    }

    Component {
        id: moreRow
        PhonicsLoadMoreButton {
            readonly property int list: parent.list
            objectName: list === 1 ? "phonicsBookSectionMore" : "phonicsOtherSectionMore"
            x: lists.inset
            width: lists.rowWidth
            height: implicitHeight
            loading: list === 1 ? lists.bookLoading : lists.otherLoading
            onTapped: lists.loadMore(list)
        }
    }
}
