import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The word's meaning lines, full width, 30 landscape units above and below.
// Property: lines (texts).
Item {
    id: block
    objectName: "spellContentTranslate"

    property var lines: []

    implicitHeight: translations.implicitHeight + 2 * Sizing.landscapeRpx(30)

    WordLearningStudyTranslations {
        id: translations
        y: Sizing.landscapeRpx(30)
        width: block.width
        height: implicitHeight
        translations: block.lines
        fontSize: Sizing.landscapeRpx(28)
    }
}
