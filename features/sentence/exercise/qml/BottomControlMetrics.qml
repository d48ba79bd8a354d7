pragma Singleton
import QtQuick
import Movra.Core.Sizing
import Movra.Core.Layout

// The exercise bottom bar's full height: the row, 30 above it, 10 below it
// and the bottom safe area. Cards keep it plus 20 free at their bottom.
QtObject {
    readonly property real collapsedHeight: Sizing.rpx(120) + 30 + 10 + WindowInsets.bottomSafeHeight
}
