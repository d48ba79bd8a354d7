import QtQuick
import Movra.Core.Theme

// The empty textbook history.
Item {
    objectName: "historyBookEmpty"

    Text {
        anchors.centerIn: parent
        text: "暂无历史教材"
        font.pixelSize: 15
        color: Theme.colors.textSecondary
    }
}
