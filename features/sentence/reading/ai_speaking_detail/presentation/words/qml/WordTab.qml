import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The word tab of a scene book: one card per word, the tapped one selected
// and playing its word; "去学习" opens the word in word learning. A book
// without words shows the book icon over "暂无数据".
Item {
    id: tab
    objectName: "sceneWordTab"

    property var bookId: 0

    readonly property alias tabModel: words

    SceneWordTabModel {
        id: words
        bookId: Number(tab.bookId) || 0
    }

    AsyncContent {
        objectName: "sceneWordContent"
        anchors.fill: parent
        value: words.state
        retryAction: function() { words.retry() }
        isEmpty: function(data) { return !data || data.count === 0 }
        transitionView: FadeSwitcher { duration: 300 }
        emptyBuilder: Component {
            AppEmptyState {
                objectName: "sceneWordEmpty"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                message: "暂无数据"
                image: "assets/image/word-book/home_book.png"
                imageWidth: Sizing.rpx(150)
                imageHeight: Sizing.rpx(200)
            }
        }
        dataBuilder: Component {
            ListView {
                objectName: "sceneWordList"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                clip: true
                topMargin: Sizing.rpx(20)
                bottomMargin: Sizing.rpx(40)
                boundsBehavior: Flickable.StopAtBounds
                model: words.words.length
                delegate: WordTabCard {
                    required property int index
                    objectName: "sceneWordCard" + index
                    x: Sizing.rpx(30)
                    width: ListView.view ? ListView.view.width - 2 * Sizing.rpx(30) : 0
                    height: implicitHeight
                    word: words.words[index] || ({})
                    selected: index === words.selectedIndex
                    playing: index === words.playingIndex
                    cardTapAction: function() { words.tapCard(index) }
                    phoneticTapAction: function() { words.tapCard(index) }
                    studyAction: function() { words.study(index) }
                }
            }
        }
    }
}
