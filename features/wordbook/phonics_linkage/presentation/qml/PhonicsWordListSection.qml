import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.PhonicsLinkage

// A title row (a small rounded bar and the title), one card per word, the
// selected one marked, and the load-more button while the have-next flag
// is 1. The second section stands further below the first. The title and
// the button are named after the section ("…Title", "…More").
// Properties: title, words (PhonicsWordCard's word maps), selectedIndex,
// haveNext, loading, secondSection. Signals: wordTapped(index), loadMore().
Column {
    id: section

    property string title: ""
    property var words: []
    property int selectedIndex: -1
    property int haveNext: 0
    property bool loading: false
    property bool secondSection: false

    signal wordTapped(int index)
    signal loadMore()

    topPadding: secondSection ? Sizing.rpx(48) : Sizing.rpx(24)
    spacing: Sizing.rpx(20)

    Row {
        spacing: Sizing.rpx(12)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(8)
            height: Sizing.rpx(30)
            radius: width / 2
            color: Theme.colors.brandOrange
        }
        Text {
            objectName: section.objectName + "Title"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: section.title
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(Theme.bigWords ? 38 : 32)
            font.weight: Font.ExtraBold
        }
    }

    Repeater {
        model: section.words
        PhonicsWordCard {
            required property var modelData
            required property int index
            objectName: "phonicsWordCard"
            width: section.width
            word: modelData
            selected: index === section.selectedIndex
            onTapped: section.wordTapped(index)
        }
    }

    PhonicsLoadMoreButton {
        objectName: section.objectName + "More"
        visible: section.haveNext === 1
        width: section.width
        height: visible ? implicitHeight : 0
        loading: section.loading
        onTapped: section.loadMore()
    }
}
