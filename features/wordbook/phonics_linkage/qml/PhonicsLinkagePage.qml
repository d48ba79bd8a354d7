import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.PhonicsLinkage

// "/wordbook/phonics-linkage" ("自然拼读联动"): the headword, the board of
// the split's pieces, the tip line and the two word lists (the current
// book's, the other books') in one lazy list below them. A piece tap selects
// and sounds it, a card tap selects and sounds its word, the header sounds
// the headword. Loading, error and content views cross-fade.
BackgroundScaffold {
    id: page
    objectName: "phonicsLinkagePage"

    // A router::PhonicsLinkageArgs.
    property var routeParams
    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.studyDetailBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar { title: "自然拼读联动" }

    PhonicsLinkagePageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Component.onDestruction: pageModel.dispose()

    AsyncContent {
        id: body
        anchors.fill: parent
        value: pageModel.state
        dataBuilder: content
        retryAction: function() { return new Promise(resolve => pageModel.retry(resolve)) }
        transitionView: FadeSwitcher { duration: 300 }
    }

    Component {
        id: content

        PhonicsWordLists {
            id: scroller
            objectName: "phonicsLinkageContent"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            readonly property var view: body.shownData || ({})
            readonly property var bookFlags: view.book || ({})
            readonly property var otherFlags: view.other || ({})

            bookTitle: view.bookTitle || ""
            otherTitle: view.otherTitle || ""
            bookWords: pageModel.bookWords
            otherWords: pageModel.otherWords
            bookSelectedIndex: bookFlags.selectedIndex !== undefined ? bookFlags.selectedIndex : -1
            otherSelectedIndex: otherFlags.selectedIndex !== undefined ? otherFlags.selectedIndex : -1
            bookHaveNext: bookFlags.haveNext || 0
            otherHaveNext: otherFlags.haveNext || 0
            bookLoading: bookFlags.loading === true
            onWordTapped: (list, index) => pageModel.tapWord(list, index)
            onLoadMore: list => list === 1 ? pageModel.loadMoreBook() : pageModel.loadMoreOther()

            header: Column {
                width: scroller.width

                PhonicsWordHeader {
                    width: parent.width
                    word: scroller.view.wordName || ""
                    phoneticText: scroller.view.phoneticText || "//"
                    playing: pageModel.wordPlaying
                    onTapped: pageModel.playHeadWord()
                }
                PhonicsBoard {
                    width: parent.width
                    height: implicitHeight
                    pieces: scroller.view.pieces || []
                    brackets: scroller.view.brackets || []
                    highlight: scroller.view.highlight || []
                    videoUrl: scroller.view.videoUrl || ""
                    onPieceTapped: index => pageModel.tapLetter(index)
                    onVideoTapped: pageModel.openVideo()
                }
                PhonicsLinkageTips {
                    width: parent.width
                    readonly property var tip: scroller.view.tip || ({})
                    monogram: tip.monogram || ""
                    text: tip.text || ""
                    phonics: tip.phonics || ""
                    color: tip.color
                }
            }
        }
    }
}
