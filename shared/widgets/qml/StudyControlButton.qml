import QtQuick

// One control of a StudyControlBar. Without `buttonWidth` and `action` it is
// its child alone and takes no taps; otherwise it is a box of `buttonWidth`
// (or the child's width) by the bar's row height, centred on the child,
// whose whole area calls `action`. A child wider than the box overflows it.
Item {
    id: control

    default property alias content: childSlot.data
    property real buttonWidth: NaN
    // A function called on a tap, or null.
    property var action: null
    // Set by the bar: the height of its button row (NaN: by content).
    property real rowHeight: NaN

    readonly property bool boxed: !isNaN(buttonWidth) || action !== null

    implicitWidth: boxed && !isNaN(buttonWidth) ? buttonWidth : childSlot.childrenRect.width
    implicitHeight: boxed && !isNaN(rowHeight) ? rowHeight : childSlot.childrenRect.height
    width: implicitWidth
    height: implicitHeight

    Item {
        id: childSlot
        width: childrenRect.width
        height: childrenRect.height
        x: (control.width - width) / 2
        y: (control.height - height) / 2
    }

    TapHandler {
        enabled: control.boxed
        onTapped: if (control.action) control.action()
    }
}
