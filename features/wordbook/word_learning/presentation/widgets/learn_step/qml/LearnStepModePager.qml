import QtQuick
import Movra.Core.Sizing

// The mode selector over an attached example card holding the two-page
// pager: the sentences, then the scene. A swipe reports its page to the
// model; the model's own moves animate over 260 ms.
Column {
    id: modes

    property var model: null
    property var word: ({})
    property var audioSession: null
    property bool followRead: false

    signal followReadTapped(var sentence)

    width: parent ? parent.width : 0

    WordLearningModeSelector {
        width: modes.width
        isSentenceMode: modes.model.isSentenceMode
        onToggled: modes.model.sentenceModeToggled()
    }
    WordLearningExampleCard {
        attached: true
        width: modes.width

        ListView {
            id: pages
            objectName: "modePager"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: 2
            delegate: Item {
                required property int index
                width: pages.width
                height: pages.height
                Loader {
                    anchors.fill: parent
                    anchors.margins: Sizing.rpx(16)
                    sourceComponent: index === 0 ? sentences : scene
                }
            }
            // The page under the view; the origin moves when the pages are
            // resized.
            function pageShown() { return Math.round((contentX - originX) / Math.max(1, width)) }
            onMovementEnded: modes.model.modePageChanged(pageShown())
            // Only a swipe or the slide turns the page; the view's own
            // layout (a new width, delegates sized late) keeps it.
            onContentXChanged: if (width > 0 && (moving || slide.running))
                                   modes.model.modePage = pageShown()
            function keepPage() {
                if (width > 0 && !slide.running && !moving)
                    positionViewAtIndex(modes.model.modePage, ListView.Beginning)
            }
            onWidthChanged: {
                keepPage()
                Qt.callLater(() => { if (pages) pages.keepPage() }) // again once the pages have their new width
            }
            onContentWidthChanged: keepPage()
            Component.onCompleted: {
                modes.model.modePage = modes.model.isSentenceMode ? 0 : 1
                keepPage()
                modes.model.modePagerAttached = true
            }
            Component.onDestruction: if (modes.model) modes.model.modePagerAttached = false

            NumberAnimation {
                id: slide
                target: pages
                property: "contentX"
                duration: 260
                easing.type: Easing.OutCubic
                property int page: 0
                onFinished: modes.model.modePageAnimationFinished(page)
            }
            Connections {
                target: modes.model
                function onModePageAnimationRequested(page) {
                    slide.stop()
                    slide.page = page
                    slide.to = pages.originX + page * pages.width
                    slide.start()
                }
            }
        }
    }

    Component {
        id: sentences
        WordLearningSentencePager {
            objectName: "sentencePager"
            sentences: modes.word.bookWordsSentencesDataList || []
            learnedWord: modes.word.wordName || ""
            wordId: modes.word.autoId || 0
            audioSession: modes.audioSession
            followRead: modes.followRead
            onFollowReadTapped: (sentence) => modes.followReadTapped(sentence)
        }
    }
    Component {
        id: scene
        WordLearningScenario {
            coverUrl: modes.word.wordVideoCover || ""
            pictureUrl: modes.word.wordsImage || ""
            onTapped: modes.model.openScenarioVideo()
        }
    }
}
