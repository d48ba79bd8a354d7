import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SpellExercise

// The typed answer of letter mode over a line in the main colour, 80 % of
// the window width less 60 units. Editable only with the system keyboard;
// with the in-app keys it is read-only and typing comes from the panel. A
// new focus key (a new word with the system keyboard) asks for the
// keyboard again; without one and without the system keyboard a field that
// lost its focus takes it back with the system keyboard hidden.
// Properties: session (KeyboardInputSession), value, correctly (-1, 1, 2),
// systemKeyboard, focusKey. Signals: tapped(), edited(text) (a change
// through the system keyboard), confirmed() (the done action).
Item {
    id: view
    objectName: "spellInputView"

    property QtObject session
    property string value
    property int correctly: -1
    property bool systemKeyboard: true
    property string focusKey

    signal tapped()
    signal edited(string text)
    signal confirmed()

    readonly property alias field: field
    readonly property real fontSize: Sizing.landscapeRpx(70)

    width: 0.8 * (Sizing.windowWidth - Sizing.rpx(60))
    implicitHeight: field.implicitHeight + 2

    CustomKeyboardTextField {
        id: field
        objectName: "spellInputField"
        width: parent.width
        session: view.session
        value: view.value
        systemMode: view.systemKeyboard
        formatter: SpellInputFilter {}
        horizontalAlignment: TextInput.AlignHCenter
        font: EnTextStyle.englishStyle(Qt.font({ family: Theme.fontFamily, pixelSize: view.fontSize }))
        color: view.correctly === 1 ? Theme.colors.rightGreen
               : view.correctly === 2 ? Theme.colors.wrongRed : Theme.colors.textPrimary
        cursorDelegate: Rectangle {
            width: 2
            height: view.fontSize * 0.75
            y: (field.height - height) / 2
            color: Theme.colors.brandOrange
            visible: field.cursorVisible
        }
        onChanged: text => view.edited(text)
        onSubmitted: view.confirmed()
        onTapped: view.tapped()
    }
    Rectangle {
        objectName: "spellInputLine"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Theme.colors.brandOrange
    }

    function syncFocus(first) {
        if (!session)
            return
        if (focusKey !== "") {
            if (first)
                session.requestKeyboard()
        } else if (!systemKeyboard && !field.activeFocus) {
            session.refocusThenHideSystemKeyboard()
        }
    }
    Component.onCompleted: syncFocus(true)
    onFocusKeyChanged: syncFocus(true)
    onSystemKeyboardChanged: syncFocus(false)
    onSessionChanged: syncFocus(true)
}
