import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordElaboration

// "/wordbook/elaboration-details" ("考频详情"): for the kind "book" every
// textbook passage, for any other kind the exam sentences in their groups.
// Empty lists show an empty body.
BackgroundScaffold {
    id: page
    objectName: "wordExamDetailsPage"

    property int bookWordId: 0
    property string type: ""
    readonly property alias model: pageModel

    backgroundColor: Theme.colors.pageBackground
    appBar: CommonNavBar { title: "考频详情" }

    WordExamDetailsPageModel {
        id: pageModel
        bookWordId: page.bookWordId
        type: page.type
        view: page
    }

    AsyncContent {
        id: body
        anchors.fill: parent
        value: pageModel.state
        dataBuilder: content
        retryAction: function() { return new Promise(resolve => pageModel.retry(resolve)) }
    }

    Component {
        id: content

        Flickable {
            id: list
            objectName: "wordExamDetailsList"
            readonly property var loaded: body.shownData || ({})
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            clip: true
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: list.width

                Repeater {
                    model: list.loaded.groups || []

                    WordExamSentenceGroup {
                        required property var modelData
                        required property int index
                        objectName: "examGroup" + index
                        group: modelData
                        groupIndex: index
                        playingGroup: pageModel.playingGroup
                        playingSentence: pageModel.playingSentence
                        page: pageModel
                    }
                }
                Repeater {
                    model: list.loaded.passages || []

                    WordElaborationBookItem {
                        required property var modelData
                        required property int index
                        objectName: "examPassage" + index
                        x: Sizing.windowWidth * 0.05
                        width: column.width - 2 * x
                        book: modelData
                        bigLineHeight: true
                        isPlaying: pageModel.playingPassage === index
                        onPlayed: pageModel.playBook(modelData.audioUrl || "", index)
                        onWordTapped: function(word) { pageModel.tapWord(word) }
                    }
                }
            }
        }
    }
}
