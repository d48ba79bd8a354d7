import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A one-line name field (at most 10 characters) that takes the focus after
// its first frame and commits once: on enter, or when it loses the focus
// before that, with its text as typed.
Rectangle {
    id: field
    objectName: "selfNameEditField"

    property string initialName
    property var commitAction: null
    property bool committed: false
    readonly property alias input: input

    height: Sizing.dw(32, 28)
    radius: Sizing.dw(6, 4)
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.brandOrange

    TextInput {
        id: input
        objectName: "selfNameInput"
        anchors.fill: parent
        anchors.leftMargin: Sizing.dw(8, 6)
        anchors.rightMargin: Sizing.dw(8, 6)
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: 10
        clip: true
        text: field.initialName
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(15, 14)
        onAccepted: field.commit()
        onActiveFocusChanged: if (!activeFocus) field.commit()
    }

    Component.onCompleted: Qt.callLater(function() {
        if (field && input) {
            input.cursorPosition = input.text.length
            input.forceActiveFocus()
        }
    })

    function commit() {
        if (committed)
            return
        committed = true
        if (typeof commitAction === "function")
            commitAction(input.text)
    }
}
