import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.PhonicsLinkage

// "/wordbook/phonics-linkage" ("自然拼读联动"): the headword, the board of
// the split's pieces, the tip line and the two word lists (the current
// book's, the other books') in one scrolling column. A piece tap selects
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

        Flickable {
            id: scroller
            objectName: "phonicsLinkageContent"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            readonly property var view: body.shownData || ({})
            readonly property real inset: Sizing.windowWidth * 0.05
            contentWidth: width
            contentHeight: column.height + Sizing.rpx(40)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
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
                PhonicsWordListSection {
                    objectName: "phonicsBookSection"
                    visible: pageModel.bookWords.length > 0
                    x: scroller.inset
                    width: parent.width - 2 * scroller.inset
                    readonly property var flags: scroller.view.book || ({})
                    title: scroller.view.bookTitle || ""
                    words: pageModel.bookWords
                    selectedIndex: flags.selectedIndex !== undefined ? flags.selectedIndex : -1
                    haveNext: flags.haveNext || 0
                    loading: flags.loading === true
                    onWordTapped: index => pageModel.tapWord(1, index)
                    onLoadMore: pageModel.loadMoreBook()
                }
                PhonicsWordListSection {
                    objectName: "phonicsOtherSection"
                    visible: pageModel.otherWords.length > 0
                    x: scroller.inset
                    width: parent.width - 2 * scroller.inset
                    readonly property var flags: scroller.view.other || ({})
                    title: scroller.view.otherTitle || ""
                    words: pageModel.otherWords
                    selectedIndex: flags.selectedIndex !== undefined ? flags.selectedIndex : -1
                    haveNext: flags.haveNext || 0
                    loading: false
                    secondSection: true
                    onWordTapped: index => pageModel.tapWord(2, index)
                    onLoadMore: pageModel.loadMoreOther()
                }
            }
        }
    }
}
