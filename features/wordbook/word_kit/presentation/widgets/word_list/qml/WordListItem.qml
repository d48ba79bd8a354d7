import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// One word row: an optional check box, the word and its meanings side by
// side (either side behind a cover while `coverIndex` hides it), and when
// expanded the phonetic line with the master, collect and delete tiles.
// A tap that no inner control takes runs `tapAction` and plays the word
// through the list's playback; absent actions hide or disable their
// controls. Actions are functions without arguments.
Item {
    id: row
    objectName: "wordListItem"

    property string word: ""
    property var letterSplits: []
    property var meanings: []
    property var phonetic: null
    property var wordVoice: null
    property int masterStatus: -1
    property int collectStatus: -1
    property int coverIndex: 0
    property bool revealed: false
    property bool selected: false
    property bool expanded: false
    property bool showCheckBox: false
    property bool checked: false
    property string badge: "none"
    property bool showRightLine: false
    // Room kept free at the right edge for a page's own band.
    property real rightReserve: 0

    property var tapAction: null
    property var revealAction: null
    property var checkAction: null
    property var deleteAction: null
    property var masterAction: null
    property var collectAction: null

    property var style: WordListItemStyles.workList(Sizing.units, Theme.bigWords, selected)
    property string audioType: WordAudio.audioType

    readonly property string voice: WordAudio.selectVoice(audioType, wordVoice)
    readonly property string phoneticText: WordAudio.selectVoice(audioType, phonetic)
    readonly property var playback: WordListPlaybackScope.scopeSession
    readonly property int playingIndex: playback && voice !== "" && playback.url === voice ? playback.index : -1
    readonly property bool wordShown: coverIndex !== 2 || revealed
    readonly property bool meaningsShown: coverIndex !== 1 || revealed
    readonly property real inset: selected ? style.selectedBorderWidth : 0
    readonly property real bodyMinHeight: style.minHeight !== undefined ? style.minHeight
                                          : Sizing.rpx(expanded ? 160 : 190)
    // At least one device pixel: a thinner line at a fractional row position
    // covers no pixel's centre on some rows and is not drawn there.
    readonly property real bottomLineHeight: Math.max(style.bottomLineWidth, 1 / Screen.devicePixelRatio)
    readonly property real mainMinHeight: style.minHeight !== undefined ? style.minHeight
                                          : Sizing.rpx(expanded ? 154 : 184)

    function rowTap() {
        if (typeof tapAction === "function")
            tapAction()
        if (voice !== "" && playback)
            playback.play(voice, letterSplits || [])
    }
    function masterTap() {
        if (typeof masterAction === "function")
            WordListFlows.toggleMaster(row, masterStatus === 0, masterAction)
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 400
    implicitHeight: Math.max(bodyMinHeight, body.implicitHeight) + inset * 2
                    + (selected ? 0 : bottomLineHeight)

    Rectangle {
        anchors.fill: parent
        color: row.selected ? Theme.colors.orangeTintBackground : Theme.colors.white
        border.width: row.selected ? row.style.selectedBorderWidth : 0
        border.color: Theme.primary
    }
    Rectangle {
        objectName: "wordListBottomLine"
        visible: !row.selected
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: row.bottomLineHeight
        color: Theme.colors.wordListLine
    }

    // The row tap, under every inner control.
    MouseArea {
        objectName: "wordListRowTap"
        anchors.fill: parent
        onClicked: row.rowTap()
    }

    Item {
        id: checkColumn
        objectName: "wordListCheckBox"
        visible: row.showCheckBox
        x: row.inset
        y: row.inset
        width: row.showCheckBox ? Sizing.rpx(80) : 0
        height: body.height
        SelectIcon {
            anchors.centerIn: parent
            selected: row.checked
        }
        MouseArea {
            anchors.fill: parent
            enabled: row.showCheckBox && typeof row.checkAction === "function"
            onClicked: row.checkAction()
        }
    }

    Column {
        id: body
        x: checkColumn.x + checkColumn.width + (row.selected ? 0 : row.style.leftBorderWidth)
        y: row.inset
        width: row.width - x - row.inset - row.rightReserve
        height: Math.max(row.bodyMinHeight, implicitHeight)

        Item {
            id: mainRow
            width: body.width
            height: Math.max(row.mainMinHeight, wordArea.implicitHeight, meaningArea.implicitHeight)

            WordListWordArea {
                id: wordArea
                width: (mainRow.width - Sizing.rpx(2)) / 2
                height: mainRow.height
                word: row.word
                letterSplits: row.letterSplits
                fontSize: row.style.wordFontSize > 0 ? row.style.wordFontSize : Sizing.landscapeRpx(47)
                fontWeight: row.style.wordFontWeight > 0 ? row.style.wordFontWeight : 800
                padding: row.style.wordPadding
                blinkIndex: row.playingIndex
                shown: row.wordShown
                revealAction: row.revealAction
            }
            Rectangle {
                x: wordArea.width
                width: Sizing.rpx(2)
                height: mainRow.height
                color: Theme.colors.divider
            }
            WordListMeaningArea {
                id: meaningArea
                x: wordArea.width + Sizing.rpx(2)
                width: mainRow.width - x
                height: mainRow.height
                meanings: row.meanings
                fontSize: row.style.meaningFontSize
                padding: row.style.meaningPadding
                shown: row.meaningsShown
                selected: row.selected
                badge: row.badge
                revealAction: row.revealAction
            }
        }
        Loader {
            id: expandedLoader
            width: body.width
            active: row.expanded
            visible: active
            sourceComponent: WordListExpandedArea {
                phonetic: row.phoneticText
                letterSplits: row.letterSplits
                phoneticFontSize: row.style.phoneticFontSize
                masterStatus: row.masterStatus
                collectStatus: row.collectStatus
                selected: row.selected
                actionIconMargin: row.style.actionIconMarginRight
                actionRowPadding: row.style.actionRowPadding
                masterTap: typeof row.masterAction === "function" ? row.masterTap : null
                collectAction: row.collectAction
                deleteAction: row.deleteAction
            }
        }
    }

    Rectangle {
        objectName: "wordListRightLine"
        visible: !row.selected && row.showRightLine
        x: body.x + body.width - width
        y: body.y
        width: 2
        height: body.height
        radius: 1
        color: Theme.primary
    }
}
