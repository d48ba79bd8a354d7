import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One row of the chapter drawer. The current row has the accent bar at its
// left edge, a faint highlight tint behind its title and the title in the
// accent colour; the others are indented a little further.
Item {
    id: row

    property string title
    property bool current: false

    signal tapped()

    implicitHeight: Sizing.rpx(96)

    // Square at the edge, rounded on its right side.
    Item {
        objectName: "chapterItemBar"
        visible: row.current
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(8)
        height: Sizing.rpx(40)
        clip: true
        Rectangle {
            x: -radius
            width: parent.width + radius
            height: parent.height
            radius: Sizing.rpx(4)
            color: Theme.colors.brandOrange
        }
    }
    Rectangle {
        objectName: "chapterItemTint"
        visible: row.current
        x: Sizing.rpx(20)
        width: parent.width - x - Sizing.rpx(20)
        anchors.verticalCenter: parent.verticalCenter
        height: Sizing.rpx(72)
        radius: Sizing.rpx(12)
        color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 15 / 255)
    }
    Text {
        objectName: "chapterItemTitle"
        x: row.current ? Sizing.rpx(36) : Sizing.rpx(44)
        width: parent.width - x - Sizing.rpx(32)
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        color: row.current ? Theme.colors.brandOrange : Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textStyles.dialogBody.size
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    TapHandler { onTapped: row.tapped() }
}
