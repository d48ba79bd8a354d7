import QtQuick
import Movra.Core.Theme
import Movra.VantoImage
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// One card of the three-card study section, placed by its section at its
// canvas box times `unitScale`. Bottom to top: the background glyph over
// the box, the art picture contain-fitted into its art rectangle, the
// title and subtitle, and on the course card the "go" mark. Only presses
// inside the card's shape (outline and art rectangle) take; the others fall
// through to the card below. Without `tapAction` the card ignores taps.
//
// Properties:
//   kind: string           "course", "wordbook" or "export"
//   glyph: string          the background study glyph ("studyCourseBackground")
//   title, subtitle: string
//   textLeftInset: real    card units
//   unitScale: real        logical pixels per card unit
//   artAsset: string       "assets/image/study-icons/study_course_art.png"
//   tapAction: var         a function without arguments, or null
//   readonly pressed: bool
Item {
    id: card
    objectName: "studyCard_" + kind

    property string kind
    property string glyph
    property string title
    property string subtitle
    property real textLeftInset: 0
    property real unitScale: 1
    property string artAsset
    property var tapAction: null
    readonly property bool pressed: tapArea.pressed

    readonly property rect box: tapArea.box
    readonly property rect artRect: tapArea.artRect
    readonly property bool isCourse: kind === "course"

    x: box.x * unitScale
    y: box.y * unitScale
    width: box.width * unitScale
    height: box.height * unitScale

    StudyIcon {
        anchors.fill: parent
        glyph: card.glyph
    }

    AppImage {
        objectName: "studyCardArt"
        x: card.artRect.x * card.unitScale
        y: card.artRect.y * card.unitScale
        width: card.artRect.width * card.unitScale
        height: card.artRect.height * card.unitScale
        imageWidth: width
        imageHeight: height
        fit: "contain"
        asset: card.artAsset
    }

    Column {
        id: texts
        x: card.textLeftInset * card.unitScale
        y: card.isCourse ? 36 * card.unitScale : (card.height - height) / 2
        width: Math.max(0, card.artRect.x * card.unitScale - x)
        spacing: (card.isCourse ? 6 : 4) * card.unitScale

        Text {
            objectName: "studyCardTitle"
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: Math.max(1, (card.isCourse ? 30 : 24) * card.unitScale)
            color: Theme.colors.textTitle
        }
        Text {
            objectName: "studyCardSubtitle"
            width: parent.width
            text: card.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(1, (card.isCourse ? 18 : 16) * card.unitScale)
            color: Theme.colors.textSecondary
        }
    }

    StudyIcon {
        objectName: "studyCourseGo"
        visible: card.isCourse
        x: 27 * card.unitScale
        y: 120 * card.unitScale
        width: 81 * card.unitScale
        height: 36 * card.unitScale
        glyph: "studyCourseGo"
    }

    StudyCardTapArea {
        id: tapArea
        objectName: "studyCardTapArea"
        anchors.fill: parent
        kind: card.kind
        unitScale: card.unitScale
        tapEnabled: typeof card.tapAction === "function"
        tintColor: Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.1)
        onTapped: if (typeof card.tapAction === "function") card.tapAction()
    }
}
