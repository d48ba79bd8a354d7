import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The current dictation word: the word (split into its syllables with the
// sounding one highlighted while the session shows syllables), its
// phonetic line while it has one (sounding while the English word plays)
// and its meanings. Nothing is tappable.
// Property: playback (the page model's playback map).
Column {
    id: view
    objectName: "dictationWordView"

    property var playback: ({})

    readonly property var parts: playback.parts || []
    readonly property bool split: playback.showSyllable === true && parts.length > 0

    spacing: Sizing.calcWidth(40)

    WordLearningStudyWord {
        objectName: "dictationWord"
        anchors.horizontalCenter: parent.horizontalCenter
        parts: view.parts
        wordName: view.playback.wordName || ""
        plain: true
        syllableForm: view.split
        playingPosition: view.split ? [view.playback.syllableIndex, -1] : [-1, -1]
    }
    Item {
        visible: (view.playback.letter || "").length > 0
        width: view.width
        height: visible ? mark.implicitHeight : 0
        SpellSoundmark {
            id: mark
            objectName: "dictationSoundmark"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.playback.letter || ""
            playing: view.playback.phase === "english"
            tapEnabled: false
        }
    }
    WordLearningStudyTranslations {
        objectName: "dictationTranslations"
        width: view.width
        height: implicitHeight
        translations: view.playback.chinese || []
        fontSize: Sizing.landscapeRpx(30)
    }
}
