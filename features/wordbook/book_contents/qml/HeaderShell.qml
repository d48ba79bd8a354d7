import QtQuick
import Movra.Core.Sizing

// The cover on the left, a gap, then the lines in a left-aligned column
// taking the rest of the width; aligned at the top. The lines are the
// shell's children.
Item {
    id: shell

    property Item cover: null
    property real gap: Sizing.dw(16, 12)
    property real outerPadding: Sizing.dw(16, 14)
    default property alias lines: column.data

    implicitHeight: Math.max(cover ? cover.height : 0, column.implicitHeight) + 2 * outerPadding

    onCoverChanged: if (cover) { cover.parent = shell; cover.x = Qt.binding(() => shell.outerPadding); cover.y = Qt.binding(() => shell.outerPadding) }

    Column {
        id: column
        x: shell.outerPadding + (shell.cover ? shell.cover.width : 0) + shell.gap
        y: shell.outerPadding
        width: shell.width - x - shell.outerPadding
    }
}
