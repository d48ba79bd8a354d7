import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The gallery page: one section file per part of the kit, one under the
// other. A part of the kit adds its section file here.
Rectangle {
    id: gallery

    readonly property var sections: ["ControlsGallery.qml", "FeedbackGallery.qml", "SentencesGallery.qml", "KeyboardGallery.qml", "SpellInputGallery.qml", "GlyphsGallery.qml", "ChatGallery.qml", "VideoGallery.qml", "WordListGallery.qml", "HomeCardsGallery.qml", "WordKitGallery.qml", "WordLearningStudyGallery.qml", "WordLearningBarsGallery.qml", "WordLearningWriteGallery.qml", "WordLearningPracticeSpellGallery.qml", "WordLearningReadGallery.qml", "WordLearningSentenceSheetGallery.qml", "WordLearningLearnGallery.qml", "ReadingLessonGallery.qml"]
    readonly property bool settled: {
        for (let i = 0; i < repeater.count; ++i) {
            const loader = repeater.itemAt(i)
            if (!loader || loader.status !== Loader.Ready || (loader.item.settled === false))
                return false
        }
        return true
    }

    // The whole page, also where it runs past the window.
    readonly property Item page: column

    color: Theme.colors.pageBackground

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 12
            padding: 8

            Text {
                text: "Widget gallery  " + Sizing.windowWidth + " x " + Sizing.windowHeight + "  mode "
                      + (Sizing.isPadLandscape ? "tabletLandscape" : Sizing.isPad ? "tabletPortrait" : "phone")
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: Theme.colors.textSecondary
            }

            Repeater {
                id: repeater
                model: galleryOnlySection !== "" ? [galleryOnlySection] : gallery.sections
                Loader {
                    required property string modelData
                    width: column.width - 2 * column.padding
                    source: Qt.resolvedUrl(modelData)
                }
            }
        }
    }
}
