import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The word's example sentences, one page each, with normal and slow play
// and, with `followRead`, the follow-read button, the page dots, and tappable words:
// the words of a sentence's textList, else the learned word's first match.
// The page is kept per `wordId`; another word starts at page 0, idle.
//   sentences     list of sentence bean maps (text, textCh, textList, ...)
//   learnedWord   the word's name; wordId its autoId
//   audioSession  the learn step's AudioSession (QObject)
//   followRead    offer follow-read: followReadTapped(sentence) with its bean map
Item {
    id: pager

    property var sentences: []
    property string learnedWord: ""
    property var wordId: 0
    property var audioSession: null
    property bool followRead: false

    signal followReadTapped(var sentence)

    property int pageIndex: 0
    readonly property bool landscapeLayout: Sizing.isPadLandscape
    readonly property int count: sentences ? sentences.length : 0
    readonly property var currentSentence: count > 0 ? sentences[Math.max(0, Math.min(pageIndex, count - 1))] : null
    readonly property alias playback: playback

    WordLearningSentencePlayback {
        id: playback
        audioSession: pager.audioSession
        wordId: Number(pager.wordId) || 0
        onWordIdChanged: {
            pager.pageIndex = 0
            list.later(view => view.positionViewAtIndex(0, ListView.Beginning))
        }
    }

    Component.onCompleted: {
        const restored = playback.storedPage(Number(pager.wordId) || 0)
        if (restored > 0 && restored < count) {
            list.later(view => {
                view.positionViewAtIndex(restored, ListView.Beginning)
                pager.pageIndex = restored
            })
        }
    }

    component PlayCapsule: Item {
        id: capsule
        default property alias icon: iconBox.data
        property real buttonWidth: 0
        signal tapped()
        width: buttonWidth
        height: Sizing.landscapeRpx(56)
        DecoratedBox {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 0.1)
            borderColor: Theme.colors.brandOrange
            borderWidth: 1
        }
        Item {
            id: iconBox
            anchors.centerIn: parent
            width: height
            height: parent.height * 0.6
        }
        TapHandler { onTapped: capsule.tapped() }
    }

    component AudioControls: Row {
        id: controls
        property var sentence: null
        readonly property string address: sentence ? playback.audioAddress(sentence) : ""
        readonly property int buttons: pager.followRead ? 3 : 2
        readonly property real maxWidth: Sizing.isPadLandscape ? Sizing.rpx(Theme.metrics.v(130, 200))
                                         : Sizing.isPad ? Sizing.rpx(130) : Sizing.rpx(110)
        readonly property real buttonWidth: Math.max(0, Math.min(maxWidth,
                                            (pager.width - Sizing.rpx(50) * buttons) / buttons))
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        spacing: Sizing.rpx(50)

        PlayCapsule {
            objectName: "normalPlay"
            buttonWidth: controls.buttonWidth
            onTapped: playback.play(controls.address, false)
            SoundPlayIcon { anchors.fill: parent; isPlaying: playback.mode === 1 }
        }
        PlayCapsule {
            objectName: "slowPlay"
            buttonWidth: controls.buttonWidth
            onTapped: playback.play(controls.address, true)
            SlowPlayIcon { anchors.fill: parent; isPlaying: playback.mode === 2 }
        }
        PlayCapsule {
            objectName: "followRead"
            visible: pager.followRead
            buttonWidth: controls.buttonWidth
            onTapped: if (controls.sentence) pager.followReadTapped(controls.sentence)
            Image {
                anchors.fill: parent
                source: "qrc:/assets/image/word-book/example/record.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.height: height * 2
            }
        }
    }

    component SentenceText: Item {
        id: sentenceText
        property var sentence: null
        readonly property var drawn: sentence ? playback.runs(sentence, pager.learnedWord) : ({ wordByWord: false, runs: [] })
        readonly property real englishSize: pager.landscapeLayout ? Sizing.landscapeRpx(38)
                                            : Theme.bigWords ? Sizing.calcWidth(48) : Sizing.landscapeRpx(38)
        width: parent ? parent.width : 0
        height: drawn.wordByWord ? flow.height : plain.height

        Flow {
            id: flow
            visible: sentenceText.drawn.wordByWord
            // The words on one line when they fit (a Flow's own implicit
            // width follows its width, which kept them one per line).
            readonly property real lineWidth: {
                let sum = 0
                for (let i = 0; i < words.count; ++i) {
                    const word = words.itemAt(i)
                    if (word)
                        sum += word.width
                }
                return sum
            }
            width: Math.min(parent.width, lineWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0
            Repeater {
                id: words
                model: sentenceText.drawn.wordByWord ? sentenceText.drawn.runs : []
                TapWord {
                    id: sentenceWord
                    required property var modelData
                    objectName: "sentenceWord"
                    word: modelData.lookup
                    width: label.implicitWidth + Sizing.rpx(15)
                    height: label.implicitHeight
                    // By id: the feedback's content item, not the word, is the label's parent.
                    EnText {
                        id: label
                        objectName: "sentenceWordText"
                        text: sentenceWord.modelData.text
                        color: {
                            const parsed = Theme.parseHexColor(sentenceWord.modelData.color)
                            return parsed !== undefined && parsed !== null ? parsed : Theme.colors.textSecondary
                        }
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sentenceText.englishSize,
                                            weight: Font.Medium, underline: sentenceWord.modelData.underline })
                    }
                }
            }
        }

        TapWordGate { id: gate }

        Text {
            id: plain
            objectName: "sentenceText"
            visible: !sentenceText.drawn.wordByWord
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.weight: Font.Medium
            font.pixelSize: sentenceText.englishSize
            linkColor: Theme.colors.brandOrange
            text: {
                let html = ""
                for (const run of sentenceText.drawn.wordByWord ? [] : sentenceText.drawn.runs) {
                    const escaped = run.text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    html += run.highlighted ? "<a href=\"word\" style=\"text-decoration:none\">" + escaped + "</a>" : escaped
                }
                return html
            }
            onLinkActivated: {
                const match = sentenceText.drawn.runs.find(r => r.highlighted)
                if (match && gate.accept())
                    gate.lookup(plain, match.lookup)
            }
            HoverHandler { cursorShape: plain.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }

    ListView {
        id: list
        objectName: "sentencePages"
        // Set as the pager is torn down: calls put off by later() run only
        // while it reads false (a deleted list reads undefined; a torn-down
        // one would run its functions in a context that is gone).
        property bool torn: false
        Component.onDestruction: torn = true
        // Runs `action` with this list once the current event is handled,
        // unless the pager is gone by then.
        function later(action) {
            const view = list
            Qt.callLater(() => { if (view && view.torn === false) action(view) })
        }
        width: pager.width
        height: pager.height - dots.height - (landscapeControls.visible ? landscapeControls.height + Sizing.rpx(20) : 0)
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: pager.sentences
        // A swipe turns the page; the view's own re-layout (a pager made
        // before it had its size) is put back on the page shown.
        function takePage() {
            pager.pageIndex = currentIndex
            playback.storePage(Number(pager.wordId) || 0, currentIndex)
        }
        function showPage() {
            if (width <= 0 || moving || pager.count === 0)
                return
            const page = Math.max(0, Math.min(pager.pageIndex, pager.count - 1))
            if (currentIndex !== page)
                currentIndex = page
            positionViewAtIndex(page, ListView.Beginning)
        }
        function showPageLater() { later(view => view.showPage()) }
        onCurrentIndexChanged: {
            if (moving)
                takePage()
            else if (currentIndex !== pager.pageIndex)
                showPageLater()
        }
        onMovementEnded: takePage()
        onWidthChanged: showPageLater()
        onHeightChanged: showPageLater()
        onOriginXChanged: showPageLater()
        delegate: Flickable {
            required property var modelData
            width: list.width
            height: list.height
            contentHeight: Math.max(height, page.height)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: page
                width: parent.width
                anchors.verticalCenter: parent.contentHeight > parent.height ? undefined : parent.verticalCenter
                spacing: Sizing.rpx(5)
                SentenceText { sentence: modelData }
                Text {
                    objectName: "sentenceTranslation"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: modelData.textCh || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.textHint
                    font.family: Theme.fontFamily
                    font.pixelSize: !pager.landscapeLayout && Theme.bigWords ? Sizing.calcWidth(40) : Sizing.landscapeRpx(30)
                }
                Item { width: 1; height: pager.landscapeLayout ? 0 : Sizing.rpx(10) }
                // Sized by its row, so that the row stands centred.
                Loader {
                    active: !pager.landscapeLayout
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: AudioControls { sentence: modelData }
                }
                Item { width: 1; height: pager.landscapeLayout ? 0 : Sizing.rpx(20) }
            }
        }
    }

    Row {
        id: dots
        objectName: "sentenceDots"
        anchors.top: list.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 11
        Repeater {
            model: pager.count
            Item {
                required property int index
                width: 11
                height: 11
                Rectangle {
                    anchors.centerIn: parent
                    width: 5
                    height: 5
                    radius: 2.5
                    color: index === pager.pageIndex ? Theme.colors.brandOrange : Theme.colors.borderLight
                }
            }
        }
    }

    // Made only in tablet landscape; elsewhere each page has its own row.
    Loader {
        id: landscapeControls
        active: pager.landscapeLayout
        visible: active
        anchors.top: dots.bottom
        anchors.topMargin: Sizing.rpx(20)
        anchors.horizontalCenter: parent.horizontalCenter
        sourceComponent: AudioControls { sentence: pager.currentSentence }
    }
}
