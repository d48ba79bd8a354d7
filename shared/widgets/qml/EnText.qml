import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// English text in Inter; Chinese characters keep the base family. Under
// the bold-text accessibility setting the text is drawn at weight 700.
// Set `baseFont` (not `font`) to style it. Plain text unless a view sets
// `textFormat` for markup it built itself.
Text {
    textFormat: Text.PlainText
    property font baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 14 })

    font: {
        const f = Qt.font({ family: baseFont.family, pixelSize: baseFont.pixelSize > 0 ? baseFont.pixelSize : 14,
                            weight: AccessibilityHints.boldText ? Font.Bold : baseFont.weight,
                            italic: baseFont.italic, letterSpacing: baseFont.letterSpacing,
                            underline: baseFont.underline, strikeout: baseFont.strikeout })
        return EnTextStyle.englishStyle(f)
    }
}
