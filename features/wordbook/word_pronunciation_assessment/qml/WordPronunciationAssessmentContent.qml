import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordPronunciationAssessment

// The current word: in tablet landscape the word panel and the
// pronunciation panel side by side, each half centred and scrolling;
// otherwise a column, the word panel taking the free height and scrolling
// above the pronunciation panel.
//   model: the page model
Item {
    id: content
    objectName: "readingTestContent"

    property WordPronunciationAssessmentPageModel model: null
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property bool present: model && model.word.present === true
    // Changes only with the shown word, so a state that keeps it keeps its panel.
    readonly property string wordKey: present ? model.currentIndex + "_" + model.word.id : ""

    Component {
        id: wordPanel
        WordPronunciationAssessmentWordPanel { pageModel: content.model }
    }
    Component {
        id: pronunciationPanel
        Column {
            // A fresh panel for every word.
            Repeater {
                model: content.wordKey.length > 0 ? [content.wordKey] : []
                WordPronunciationPanel {
                    pageModel: content.model
                    width: parent ? parent.width : 0
                }
            }
        }
    }

    // Portrait: a column.
    Item {
        visible: content.present && !content.landscape
        anchors.fill: parent

        Flickable {
            id: wordScroll
            objectName: "readingTestWordScroll"
            width: parent.width
            height: parent.height - portraitPanel.height
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, portraitWord.height)
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: portraitWord
                width: wordScroll.width
                y: Math.max(0, (wordScroll.height - height) / 2)
                active: !content.landscape
                sourceComponent: wordPanel
            }
        }
        Column {
            id: portraitPanel
            objectName: "readingTestPortraitPanel"
            anchors.bottom: parent.bottom
            width: parent.width
            bottomPadding: Sizing.rpx(40)
            Loader {
                width: parent.width
                active: !content.landscape
                sourceComponent: pronunciationPanel
            }
        }
    }

    // Landscape: two halves.
    Row {
        objectName: "readingTestLandscape"
        visible: content.present && content.landscape
        anchors.fill: parent

        Repeater {
            model: content.landscape ? [wordPanel, pronunciationPanel] : []
            Flickable {
                id: half
                required property var modelData
                required property int index
                objectName: index === 0 ? "readingTestLeftHalf" : "readingTestRightHalf"
                width: content.width / 2
                height: content.height
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, halfLoader.height)
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: halfLoader
                    width: half.width
                    y: Math.max(0, (half.height - height) / 2)
                    Loader {
                        width: parent.width
                        sourceComponent: half.modelData
                    }
                }
            }
        }
    }
}
