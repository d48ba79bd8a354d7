import QtQuick
import Movra.Shared.Widgets

// The answer field of a typing page. With a session it takes the session's
// text and focus; in the in-app modes it is read-only (no menu, no change
// or submit callbacks) and keeps its caret; in system mode it is an
// ordinary field. With autofocus it asks for the keyboard when first shown
// and when the mode changes without the pupil's toggle. An optional
// formatter (an object with formatEdit(text, selectionBase,
// selectionExtent) giving { text, selectionBase, selectionExtent }) filters
// each committed edit before the session and changed see it; a preedit is
// left alone until the input method commits it.
TextInput {
    id: field

    property QtObject session
    property string value
    // Forces the mode: true editable, false read-only; undefined follows
    // the session.
    property var systemMode: undefined
    property bool autofocus: false
    property QtObject formatter: null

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
        if (session) {
            session.syncInputValue(value)
            showSessionValue()
        }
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
    function showSessionValue() {
        const c = session.textController
        if (text !== c.text)
            text = c.text
        if (c.selectionStart >= 0 && c.selectionEnd >= 0
                && (selectionStart !== c.selectionStart || selectionEnd !== c.selectionEnd))
            select(c.selectionStart, c.selectionEnd)
    }
    Connections {
        target: field.session ? field.session.textController : null
        function onTextChanged() { field.showSessionValue() }
        function onSelectionChanged() { field.showSessionValue() }
    }
    Connections {
        target: field.session ? field.session.focusNode : null
        function onFocusRequested() { field.forceActiveFocus() }
        function onUnfocusRequested() { field.focus = false }
    }
    onActiveFocusChanged: if (session) session.focusNode.reportFocus(activeFocus)
    // The pupil's caret moves reach the session, so that keys land there.
    // selectionStart and selectionEnd still hold the old range while the
    // caret signal runs: without a selection the caret is the range.
    function reportCaret() {
        if (!session || text !== session.textController.text)
            return
        if (selectedText === "")
            session.textController.setSelection(cursorPosition, cursorPosition)
        else
            session.textController.setSelection(selectionStart, selectionEnd)
    }
    onCursorPositionChanged: reportCaret()
    onSelectionStartChanged: reportCaret()
    onSelectionEndChanged: reportCaret()
    // The formatter's value of the committed edit, shown in the field.
    function applyFormatter() {
        if (!formatter)
            return
        const shown = formatter.formatEdit(text, cursorPosition, cursorPosition)
        if (shown.text === text)
            return
        text = shown.text
        if (shown.selectionBase === shown.selectionExtent)
            cursorPosition = shown.selectionExtent
        else
            select(shown.selectionBase, shown.selectionExtent)
    }
    onTextEdited: {
        if (readOnly)
            return
        applyFormatter()
        if (session)
            session.textController.setValue(text, cursorPosition, cursorPosition)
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
