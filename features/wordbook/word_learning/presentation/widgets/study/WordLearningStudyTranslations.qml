import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import "study_lists.js" as Lists

// The word's Chinese translation lines, left-aligned in a column centred in
// the full width. An empty list takes no space.
// Properties: translations (texts), color (default the theme letter
// colour), lineHeight (NaN: the font's), useBigWords, fontSize (NaN: by
// the big-words flag), padding, letterSpacing.
Item {
    id: root
    objectName: "studyTranslations"

    property var translations: []
    property color color: Theme.colors.textTitle
    property real lineHeight: NaN
    property bool useBigWords: false
    property real fontSize: NaN
    property real padding: 0
    property real letterSpacing: 0

    readonly property var lines: Lists.listOf(translations).filter(t => typeof t === "string")
    readonly property real shownFontSize: !isNaN(fontSize) ? fontSize
        : useBigWords ? Theme.metrics.v(Sizing.landscapeRpx(30), Sizing.landscapeRpx(40)) : Sizing.landscapeRpx(30)

    visible: lines.length > 0
    implicitWidth: visible ? column.implicitWidth + 2 * padding : 0
    implicitHeight: visible ? column.implicitHeight + 2 * padding : 0

    Column {
        id: column
        x: Math.max(root.padding, (root.width - implicitWidth) / 2)
        y: root.padding
        Repeater {
            model: root.lines
            Text {
                required property string modelData
                required property int index
                objectName: "studyTranslation" + index
                text: modelData
                textFormat: Text.PlainText
                color: root.color
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(1, root.shownFontSize)
                font.letterSpacing: root.letterSpacing
                lineHeightMode: Text.ProportionalHeight
                lineHeight: isNaN(root.lineHeight) ? 1 : root.lineHeight
                width: Math.min(implicitWidth, root.width - 2 * root.padding)
                wrapMode: Text.Wrap
            }
        }
    }
}
