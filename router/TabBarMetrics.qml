pragma Singleton
import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// The tab bar's label fonts, which the start-up's render samples load
// before the bar is made. A font's pixel size is whole: the nearest one, as
// a text given the size itself would take.
QtObject {
    readonly property real labelSize: Sizing.dw(18.063, 9, 18.063)
    readonly property font labelFont: Qt.font({family: Theme.fontFamily, pixelSize: Math.round(labelSize),
                                               weight: Font.Normal})
    readonly property font selectedLabelFont: Qt.font({family: Theme.fontFamily, pixelSize: Math.round(labelSize),
                                                       weight: Font.Medium})
}
