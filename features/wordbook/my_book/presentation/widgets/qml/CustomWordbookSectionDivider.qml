import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The bar between the saved books and the custom ones: full width, 10 rpx
// high, 30 rpx margins on every side.
Item {
    objectName: "customWordbookSectionDivider"
    implicitHeight: Sizing.rpx(10) + 2 * Sizing.rpx(30)

    Rectangle {
        x: Sizing.rpx(30)
        y: Sizing.rpx(30)
        width: parent.width - 2 * Sizing.rpx(30)
        height: Sizing.rpx(10)
        radius: height / 2
        color: Theme.colors.lineGrey
    }
}
