import QtQuick
import Movra.Shared.Widgets

// The answer field of a typing page. With a session it takes the session's
// text and focus; in the in-app modes it is read-only (no menu, no change
// or submit callbacks) and keeps its caret; in system mode it is an
// ordinary field. With autofocus it asks for the keyboard when first shown
// and when the mode changes without the pupil's toggle.
TextInput {
    id: field

    property QtObject session
    property string value
    // Forces the mode: true editable, false read-only; undefined follows
    // the session.
    property var systemMode: undefined
    property bool autofocus: false

    signal changed(string text)
    signal submitted(string text)
    signal tapped()

    readonly property bool systemInput: systemMode !== undefined ? systemMode
                                        : (session ? !session.useCustomKeyboard : false)
    property var lastSystemMode: undefined

    readOnly: systemMode !== undefined ? !systemMode : (session ? session.useCustomKeyboard : false)
    horizontalAlignment: TextInput.AlignHCenter
    cursorVisible: activeFocus
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    persistentSelection: false

    function syncValue() {
        if (session)
            session.syncInputValue(value)
        else if (text !== value)
            text = value
    }
    function requestFocusIfNeeded() {
        if (!autofocus)
            return
        const mode = systemInput
        if (lastSystemMode === mode)
            return
        lastSystemMode = mode
        if (session) {
            if (!session.consumeUserToggle())
                Qt.callLater(() => { if (field.session) field.session.requestKeyboard() })
        } else {
            Qt.callLater(() => field.forceActiveFocus())
        }
    }

    Component.onCompleted: { syncValue(); requestFocusIfNeeded() }
    onValueChanged: syncValue()
    onSessionChanged: { syncValue(); requestFocusIfNeeded() }
    onSystemInputChanged: requestFocusIfNeeded()

    // The session's text and caret shown in the field.
    Binding {
        when: field.session !== null
        field.text: field.session ? field.session.textController.text : ""
    }
    Connections {
        target: field.session ? field.session.textController : null
        function onSelectionChanged() {
            const c = field.session.textController
            if (c.selectionStart >= 0 && c.selectionEnd >= 0)
                field.select(c.selectionStart, c.selectionEnd)
        }
    }
    Connections {
        target: field.session ? field.session.focusNode : null
        function onFocusRequested() { field.forceActiveFocus() }
        function onUnfocusRequested() { field.focus = false }
    }
    onActiveFocusChanged: if (session) session.focusNode.reportFocus(activeFocus)
    onCursorPositionChanged: {
        if (session && !readOnly)
            session.textController.setValue(text, selectionStart, selectionEnd)
    }
    onTextEdited: {
        if (readOnly)
            return
        if (session)
            session.textController.setValue(text, selectionStart, selectionEnd)
        field.changed(text)
    }
    onAccepted: if (!readOnly) field.submitted(text)

    TapHandler {
        onTapped: {
            if (field.session)
                field.session.onFieldTap(field.value)
            else
                field.forceActiveFocus()
            field.tapped()
        }
    }
}
