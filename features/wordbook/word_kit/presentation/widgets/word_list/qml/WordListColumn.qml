import QtQuick
import QtQuick.Layouts

// Stacks the given items top to bottom at full width; `fill` takes the
// height the others leave. Null parts are skipped.
ColumnLayout {
    id: column

    property var parts: []
    property Item fill: null

    spacing: 0

    function place() {
        for (const part of parts) {
            if (!part)
                continue
            part.parent = column
            part.Layout.fillWidth = true
            part.Layout.fillHeight = part === fill
            if (part !== fill)
                part.Layout.preferredHeight = Qt.binding(() => part.implicitHeight)
        }
    }
    onPartsChanged: place()
    Component.onCompleted: place()
}
