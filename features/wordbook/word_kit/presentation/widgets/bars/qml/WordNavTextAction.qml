import QtQuick
import Movra.Core.Theme

// A text action of the navigation bar: `label` (e.g. "编辑"), or while
// `editing` the `editingLabel` ("取消"); a tap calls `action` in both
// states (the owner switches the flag).
// Properties: editing, label, editingLabel, action, fontSize, color,
// editingColor (unset: the accent orange), padding.
Item {
    id: navAction
    objectName: "wordNavTextAction"

    property bool editing: false
    property string label
    property string editingLabel: "取消"
    property var action: null
    property real fontSize: 15
    property var color: undefined
    property var editingColor: undefined
    property real padding: 8

    implicitWidth: actionText.implicitWidth + 2 * padding
    implicitHeight: actionText.implicitHeight + 2 * padding

    function colorOr(value) { return value !== undefined && value !== null ? value : Theme.colors.brandOrange }

    Text {
        id: actionText
        objectName: "navActionText"
        anchors.centerIn: parent
        text: navAction.editing ? navAction.editingLabel : navAction.label
        textFormat: Text.PlainText
        color: navAction.editing ? navAction.colorOr(navAction.editingColor) : navAction.colorOr(navAction.color)
        font.family: Theme.fontFamily
        font.pixelSize: navAction.fontSize
    }
    TapHandler {
        enabled: typeof navAction.action === "function"
        onTapped: navAction.action()
    }
}
