import QtQuick

// Stands in for the learn step's study header until it is in the module:
// the content with `gap` below it; `word` and `followBigWords` (the AI
// study button) are taken and not shown.
Item {
    id: header

    property real gap: 0
    property string word
    property bool followBigWords: false
    default property alias content: slot.data

    implicitWidth: slot.childrenRect.width
    implicitHeight: slot.childrenRect.height + gap

    Item {
        id: slot
        width: header.width
        height: childrenRect.height
    }
}
