import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SeriesOfWords

// The home's words: six placeholder cards under the shimmer while
// `loading` (not scrollable, no taps), "暂无数据" without words, else one
// card per word that reports its index to `selectAction`.
Item {
    id: list
    objectName: "seriesHomeWordList"

    property bool loading: false
    // [{wordName, translations, selected}]
    property var words: []
    property var selectAction: null

    clip: true

    ContentSkeleton {
        objectName: "seriesHomePlaceholders"
        visible: list.loading
        width: list.width
        enabled: false

        Column {
            width: list.width
            Repeater {
                model: 6
                SeriesWordSelectRow {
                    width: list.width
                    wordName: "vocabulary"
                    translations: ["单词释义占位"]
                    skeletonPlain: true
                }
            }
        }
    }
    AppEmptyState {
        visible: !list.loading && list.words.length === 0
        anchors.fill: parent
        message: "暂无数据"
    }
    ListView {
        objectName: "seriesHomeWords"
        visible: !list.loading && list.words.length > 0
        anchors.fill: parent
        model: list.words
        boundsBehavior: Flickable.StopAtBounds
        footer: Item { width: 1; height: Sizing.rpx(30) }
        delegate: SeriesWordSelectRow {
            required property var modelData
            required property int index
            objectName: "seriesHomeWordRow_" + index
            width: ListView.view.width
            wordName: modelData.wordName
            translations: modelData.translations
            selected: modelData.selected
            tapAction: function() { if (typeof list.selectAction === "function") list.selectAction(index) }
        }
    }
}
