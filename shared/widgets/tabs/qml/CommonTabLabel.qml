import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// A tab label: one line, ellipsis, its style merged over the bar's, bold
// under the bold-text setting, Inter when `english`.
Text {
    id: label
    textFormat: Text.PlainText

    property bool english: false
    property font baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 15 })

    function resolve(base, english) {
        const f = Qt.font({ family: base.family, pixelSize: base.pixelSize > 0 ? base.pixelSize : 15,
                            weight: AccessibilityHints.boldText ? Font.Bold : base.weight })
        return english ? EnTextStyle.englishStyle(f) : f
    }

    font: resolve(baseFont, english)
    maximumLineCount: 1
    wrapMode: Text.NoWrap
    elide: Text.ElideRight
}
