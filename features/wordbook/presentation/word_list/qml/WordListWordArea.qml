import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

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

    // 1 → faint → 1 over one second, once per new group index.
    property real blinkAlpha: 1
    SequentialAnimation {
        id: blink
        NumberAnimation { target: area; property: "blinkAlpha"; to: 0.15; duration: 500 }
        NumberAnimation { target: area; property: "blinkAlpha"; to: 1; duration: 500 }
    }
    onBlinkIndexChanged: {
        blink.stop()
        blinkAlpha = 1
        if (blinkIndex >= 0 && !AccessibilityHints.reduceMotion)
            blink.start()
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    function styledText() {
        const splits = letterSplits || []
        if (splits.length === 0)
            return escaped(word || "")
        let out = ""
        for (let i = 0; i < splits.length; ++i) {
            const piece = splits[i] || {}
            const c = Theme.letterSymbolColor(piece.wordsSymbolColor, Theme.colors.textPrimary)
            const alpha = i === blinkIndex ? blinkAlpha : 1
            const hex = "#" + Math.round(alpha * 255).toString(16).padStart(2, "0")
                    + c.toString().substring(1)
            out += "<font color=\"" + hex + "\">" + escaped(piece.wordsLetter || "") + "</font>"
        }
        return out
    }

    EnText {
        id: wordText
        objectName: "wordListWordText"
        visible: area.shown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: area.padding
        anchors.rightMargin: area.padding
        anchors.verticalCenter: parent.verticalCenter
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: area.fontSize, weight: area.fontWeight })
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: Theme.colors.textPrimary
        text: area.styledText()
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
