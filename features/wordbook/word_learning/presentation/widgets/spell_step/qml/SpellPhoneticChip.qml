import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The phonetic line of the pass being spelled: one segment per piece in
// word order, each in its piece's colour (the theme's phonetic colour when
// it names none); nothing without a segment that has text. Tapping plays
// the word.
// Properties: segments ([{ text, colorText }]), playing. Signal tapped().
Item {
    id: chip
    objectName: "spellPhoneticChip"

    property var segments: []
    property bool playing: false

    signal tapped()

    readonly property var coloured: (segments || []).map(s => ({
        text: s && s.text ? String(s.text) : "",
        color: Theme.letterSymbolColor(s ? s.colorText : undefined, Theme.textStyles.phoneticText.color)
    }))
    readonly property bool shown: coloured.some(s => s.text.trim().length > 0)

    visible: shown
    implicitWidth: shown ? line.implicitWidth : 0
    implicitHeight: shown ? line.implicitHeight : 0

    WordLearningStudyPhonetic {
        id: line
        anchors.horizontalCenter: parent.horizontalCenter
        segments: chip.coloured
        baseFontSize: 30
        tapEnabled: true
        speaking: chip.playing
        onTapped: chip.tapped()
    }
}
