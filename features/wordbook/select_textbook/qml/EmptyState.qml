import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The empty book list: the sync-problem icon and "单词更新中...", 135 from the top.
Item {
    objectName: "selectTextbookEmpty"

    implicitHeight: column.y + column.height + 24

    Column {
        id: column
        y: 135
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            sourceSize: Qt.size(80, 80)
            source: "qrc:/assets/image/word-book/select/sync-problem.png"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "单词更新中..."
            color: Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }
    }
}
