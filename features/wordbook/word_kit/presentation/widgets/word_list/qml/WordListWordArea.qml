import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The word column: the word in its coloured letter groups (the group being
// played blinks), or the cover while the word is hidden.
Item {
    id: area
    objectName: "wordListWordArea"

    property string word: ""
    property var letterSplits: []
    property real fontSize: Sizing.landscapeRpx(47)
    property int fontWeight: 800
    property real padding: 0
    property int blinkIndex: -1
    property bool shown: true
    property var revealAction: null

    implicitHeight: shown ? wordText.implicitHeight : cover.implicitHeight

    LetterWordText {
        id: wordText
        objectName: "wordListWordText"
        visible: area.shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: area.padding
        anchors.rightMargin: area.padding
        anchors.verticalCenter: parent.verticalCenter
        word: area.word
        pieces: area.letterSplits || []
        fontSize: area.fontSize
        fontWeight: area.fontWeight
        wrap: true
        blinkIndex: area.blinkIndex
        color: Theme.colors.textPrimary
    }
    WordListCoverPlaceholder {
        id: cover
        visible: !area.shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: area.padding
        anchors.rightMargin: area.padding
        anchors.verticalCenter: parent.verticalCenter
        tapAction: area.revealAction
        enabled: !area.shown
    }
}
