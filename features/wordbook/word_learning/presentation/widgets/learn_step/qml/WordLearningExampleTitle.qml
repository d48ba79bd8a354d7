import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// "例句" after a small accent bar, at the left.
Row {
    spacing: Sizing.rpx(10)

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(6)
        height: title.font.pixelSize * 0.8
        radius: width / 2
        color: Theme.colors.brandOrange
    }
    Text {
        id: title
        text: "例句"
        font.family: Theme.fontFamily
        font.weight: Font.ExtraBold
        font.pixelSize: Sizing.landscapeRpx(Theme.metrics.v(34, 38))
        color: Theme.colors.textSecondary
    }
}
