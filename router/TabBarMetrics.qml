pragma Singleton
import QtQuick
import Movra.Core.Sizing

// The tab bar's label size, which the start-up's render samples load the
// font of before the bar is made.
QtObject {
    readonly property real labelSize: Sizing.dw(18.063, 9, 18.063)
}
