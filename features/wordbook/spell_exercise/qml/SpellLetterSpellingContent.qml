import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// Letter mode (type 3): the typed answer, the word's phonetic line and its
// meaning lines; spread over the height outside the phone layout, from the
// top after a 20-unit gap in it.
// Properties: view (SpellExercisePageModel.view), playing, session,
// focusKey, systemKeyboard. Signals: inputTapped(), edited(text),
// confirmed(), soundTapped().
Item {
    id: content
    objectName: "spellLetterSpellingContent"

    property var view: ({})
    property bool playing: false
    property QtObject session
    property string focusKey
    property bool systemKeyboard: true

    signal inputTapped()
    signal edited(string text)
    signal confirmed()
    signal soundTapped()

    readonly property var form: view.form || ({})
    readonly property var chinese: view.chinese || []
    readonly property bool phone: Sizing.isPhonePortrait

    implicitHeight: column.height + (phone ? Sizing.rpx(20) : 0)

    Column {
        id: column
        y: content.phone ? Sizing.rpx(20) : Math.max(0, (content.height - height) / 2)
        width: content.width

        Item {
            width: parent.width
            height: input.implicitHeight
            SpellInputView {
                id: input
                anchors.horizontalCenter: parent.horizontalCenter
                session: content.session
                value: content.view.inputValue || ""
                correctly: content.view.inputCorrectly !== undefined ? content.view.inputCorrectly : -1
                systemKeyboard: content.systemKeyboard
                focusKey: content.focusKey
                onTapped: content.inputTapped()
                onEdited: text => content.edited(text)
                onConfirmed: content.confirmed()
            }
        }
        Item {
            visible: content.form.phonetic === true
            width: 1
            height: visible ? Sizing.landscapeRpx(30) : 0
        }
        Item {
            visible: content.form.phonetic === true
            width: parent.width
            height: visible ? soundmark.implicitHeight : 0
            SpellSoundmark {
                id: soundmark
                anchors.horizontalCenter: parent.horizontalCenter
                text: content.view.letterEn || ""
                playing: content.playing
                fontSize: Sizing.landscapeRpx(30)
                iconWidth: Sizing.rpx(42)
                iconHeight: Sizing.rpx(32)
                onTapped: content.soundTapped()
            }
        }
        SpellContentTranslate {
            visible: content.form.paraphrase === true && content.chinese.length > 0
            width: parent.width
            height: visible ? implicitHeight : 0
            lines: content.chinese
        }
    }
}
